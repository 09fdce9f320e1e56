#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/LearningArea.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The learned, rules and trust pages' own state in the learning area: the
// lines built from a note, held-note decisions and their counts, only the
// newest of several loads counting, and the rules page's sections.
class TestLearningPages : public QObject
{
    Q_OBJECT

    using Load = LearningArea::Load;

private Q_SLOTS:
    void linesOfANote_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("sourceLabel");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("line");
        QTest::newRow("all") << "work"
                             << "From your email"
                             << "2026-12-01"
                             << "work \u00B7 From your email, 2026-12-01";
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << "";
        QTest::newRow("no source") << ""
                                   << ""
                                   << "2026-12-01"
                                   << ", 2026-12-01";
        QTest::newRow("section, no source") << "work"
                                            << ""
                                            << "2026-12-01"
                                            << "work \u00B7 , 2026-12-01";
        QTest::newRow("no date") << ""
                                 << "You told it"
                                 << ""
                                 << "You told it";
    }
    void linesOfANote()
    {
        QFETCH(QString, section);
        QFETCH(QString, sourceLabel);
        QFETCH(QString, date);
        QFETCH(QString, line);
        QCOMPARE(LearningArea::provenanceLine(section, sourceLabel, date), line);
    }

    void fixedLines()
    {
        QCOMPARE(LearningArea::changeLine(QString(), QString()), QString());
        QCOMPARE(LearningArea::changeLine(QString(), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(LearningArea::receiptLine(QString(), QStringLiteral("x")),
                 QStringLiteral("Learned from your correction, : x"));
        QCOMPARE(LearningArea::heldReasonLine(QString()), QString());
        QCOMPARE(LearningArea::labelFor(QStringLiteral("Keep it"), QString(100, QLatin1Char('a'))),
                 QStringLiteral("Keep it: ") + QString(60, QLatin1Char('a')));
        QCOMPARE(LearningArea::ruleCountLine(1), QStringLiteral("1 correction"));
        QCOMPARE(LearningArea::ruleCountLine(0), QStringLiteral("0 corrections"));
        QCOMPARE(LearningArea::trustFileName(90), QStringLiteral("activity-record-last-90-days.json"));
        QCOMPARE(LearningArea::trustFileName(0), QStringLiteral("activity-record-public-key.pem"));
    }

    void decidedNotesStayHiddenAndCount()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        area.beginLearnedPage();
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));
        QCOMPARE(area.learnedState(), QStringLiteral("content"));
        QCOMPARE(area.heldNotes()->count(), 1);
        QVERIFY(area.countsLine().isEmpty());

        QSignalSpy changed(&area, &LearningArea::changed);
        area.decideHeld(QStringLiteral("ms-01"), false);
        QCOMPARE(area.noteBusy(), QStringLiteral("ms-01"));
        // One decision at a time.
        area.decideHeld(QStringLiteral("ms-01"), true);
        QVERIFY(settleUntil([&] { return changed.size() == 1; }));
        QCOMPARE(changed.at(0).at(2).toBool(), true);
        QCOMPARE(area.heldNotes()->count(), 0);
        QCOMPARE(area.countsLine(), QStringLiteral("0 kept, 1 marked not true."));
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));

        // The service lists it again: this visit of the page still hides it.
        QJsonObject &memory = f.server->state().payload(QStringLiteral("memory-facts"));
        memory.insert(QStringLiteral("staged"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("ms-01")},
                                             {QStringLiteral("text"), QStringLiteral("You are vegetarian.")}}});
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));
        QCOMPARE(area.heldNotes()->count(), 0);
        // A new visit starts afresh.
        area.beginLearnedPage();
        QCOMPARE(area.heldNotes()->count(), 1);
        QVERIFY(area.countsLine().isEmpty());
    }

    void aRefusedDecisionNamesItsNote()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));
        f.server->scriptReply(QStringLiteral("/api/dash/memory-stage"), 500, "{}");
        area.decideHeld(QStringLiteral("ms-01"), true);
        QVERIFY(settleUntil([&] { return area.noteBusy().isEmpty(); }));
        QCOMPARE(area.noteError(), QStringLiteral("ms-01"));
        QCOMPARE(area.heldNotes()->count(), 1);
    }

    // Two loads in flight: the older answer arriving last must not win.
    void onlyTheNewestLoadCounts()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        f.server->scriptReply(QStringLiteral("/api/dash/memory-facts"), 503, "{}");
        area.loadMemory();
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() != Load::Loading; }));
        // Whichever answered first, only the second (good) one is taken.
        QVERIFY(settleUntil([&] { return area.learnedState() == QStringLiteral("content"); }));
        QCOMPARE(area.memoryLoad(), Load::Ready);
    }

    void aFailedLoadShowsTheFailure()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));
        f.server->scriptReply(QStringLiteral("/api/dash/memory-facts"), 503, "{}");
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Failed; }));
        QCOMPARE(area.learnedState(), QStringLiteral("failed"));
    }

    void rulesSectionsAndTexts()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        QCOMPARE(area.rulesState(), QStringLiteral("loading"));
        QVERIFY(area.rulesTexts().value(QStringLiteral("intro")).toString().contains(QStringLiteral(" 3 times, ")));
        area.loadRules();
        QVERIFY(settleUntil([&] { return area.rulesLoad() == Load::Ready; }));
        QCOMPARE(area.rulesState(), QStringLiteral("content"));
        const QVariantMap texts = area.rulesTexts();
        QCOMPARE(texts.value(QStringLiteral("active")).toInt(), 1);
        QCOMPARE(texts.value(QStringLiteral("offered")).toInt(), 1);
        QCOMPARE(texts.value(QStringLiteral("learning")).toInt(), 1);
        QCOMPARE(texts.value(QStringLiteral("off")).toInt(), 1);
    }
};

VEZARU_TEST_MAIN(TestLearningPages)
#include "tst_learningpages.moc"

#include "AppModelFixture.h"
#include "TestMain.h"
#include "app/ChiefCard.h"
#include "app/HomeArea.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"

#include <QJsonArray>
#include <QTest>

// The words and actions of the assistant's card and of the rows under it,
// against the stand-in's seeded home (Saturday, December 6, in London): what
// each kind of item shows, which buttons a draft offers, the day words of the
// rows, and what each action changes, is held back or leaves alone.
class TestChiefCardModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    ChiefCard &chief() { return *f->model->home()->chief(); }
    int taskWrites() { return countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set")); }
    void putOffDrafts()
    {
        for (const QString &pid : QStringList{"dr-5c01d8", "dr-7f3a1c", "dr-2b9e44", "dr-91d2e0"})
            model().undo()->later(pid);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        model().setHomeAvailable(true);
    }
    void cleanup() { f.reset(); }

    void aDraftCardSaysWhatApprovingDoes()
    {
        const QVariantMap card = chief().card(QStringLiteral("a:dr-7f3a1c"));
        const Approval draft = *model().approval(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(card.value("kind").toString(), QStringLiteral("approval"));
        QVERIFY(card.value("listed").toBool());
        // No goal: the kind label and the day, and the assistant's own mark.
        QCOMPARE(card.value("eyebrow").toString(), ApprovalRules::kind(draft).label + QStringLiteral(" · Today"));
        QVERIFY(card.value("face").toMap().isEmpty());
        QCOMPARE(card.value("title").toString(), ApprovalRules::headline(draft));
        QVERIFY(card.value("body").toString().startsWith(u'\u201C'));
        QVERIFY(card.value("body").toString().endsWith(u'\u201D'));
        QCOMPARE(card.value("decision").toString(), QStringLiteral("row"));
        QCOMPARE(card.value("layout").toString(), QStringLiteral("check"));
        QVERIFY(card.value("rowEnabled").toBool());

        // With a goal: the goal and its helper, and the goal's face.
        const QVariantMap launch = chief().card(QStringLiteral("a:dr-5c01d8"));
        QCOMPARE(launch.value("eyebrow").toString(), QStringLiteral("Launch the Northwind beta · Mira drafted"));
        QCOMPARE(launch.value("face").toMap().value("goalId").toString(), QStringLiteral("g-launch"));
        QCOMPARE(launch.value("openLabel").toString(), QStringLiteral("Open Launch the Northwind beta"));

        // A decision under way: pending, then on its way.
        model().undo()->start(QStringLiteral("dr-7f3a1c"), DecisionAction::Approve);
        QCOMPARE(chief().card(QStringLiteral("a:dr-7f3a1c")).value("decision").toString(), QStringLiteral("pending"));
        QVERIFY(chief().card(QStringLiteral("a:dr-7f3a1c")).value("hairline").toBool());
        model().undo()->undo(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(chief().card(QStringLiteral("a:dr-7f3a1c")).value("decision").toString(), QStringLiteral("row"));
    }

    void theFitsRule_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty body") << true << 0.0 << true;
        QTest::newRow("not measured yet") << false << 0.0 << false;
        QTest::newRow("six lines exactly") << false << 132.0 << true;
        QTest::newRow("a point taller") << false << 133.0 << false;
    }
    void theFitsRule()
    {
        QFETCH(bool, empty);
        QFETCH(double, height);
        QFETCH(bool, fits);
        QCOMPARE(ChiefCard::fits(empty, height, 22), fits);
    }

    void stepAndWaitingCards()
    {
        const QVariantMap late = chief().card(QStringLiteral("s:g-launch/t-notes"));
        QCOMPARE(late.value("title").toString(), QStringLiteral("Draft the release notes"));
        QCOMPARE(late.value("eyebrow").toString(), QStringLiteral("Launch the Northwind beta · Was due Friday"));
        QCOMPARE(late.value("estimate").toString(), QStringLiteral("About 45 minutes"));
        QCOMPARE(late.value("moveLabel").toString(), QStringLiteral("Move to another day"));
        QCOMPARE(chief().card(QStringLiteral("s:g-launch/t-staging")).value("moveLabel").toString(),
                 QStringLiteral("Move to tomorrow"));
        const QVariantMap waiting = chief().card(QStringLiteral("w:g-launch/t-legal"));
        QCOMPARE(waiting.value("eyebrow").toString(),
                 QStringLiteral("Launch the Northwind beta · Waiting on Jonas Weber"));
        QCOMPARE(waiting.value("asked").toString(), QStringLiteral("Asked Thursday"));
        QCOMPARE(chief().card(QStringLiteral("s:nothing/here")).value("kind").toString(), QString());

        // The picker shows only for the step being moved.
        QVERIFY(!late.value("picking").toBool());
        chief().startMove(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        const QVariantMap moving = chief().card(QStringLiteral("s:g-launch/t-notes"));
        QVERIFY(moving.value("picking").toBool());
        QCOMPARE(moving.value("dayChoices").toList().size(), 3);
        chief().keepDay();
        QVERIFY(!model().movingStep());
    }

    void rowsAndTheClosedLine()
    {
        QCOMPARE(chief().row(QStringLiteral("s:g-launch/t-notes")).value("detail").toString(),
                 QStringLiteral("Launch the Northwind beta · was due Friday"));
        QCOMPARE(chief().row(QStringLiteral("s:g-launch/t-staging")).value("detail").toString(),
                 QStringLiteral("Launch the Northwind beta · due today"));
        const QVariantMap draft = chief().row(QStringLiteral("a:dr-91d2e0"));
        QCOMPARE(draft.value("detail").toString(),
                 ApprovalRules::kind(*model().approval(QStringLiteral("dr-91d2e0"))).label
                     + QStringLiteral(" · since Friday"));
        QCOMPARE(draft.value("action").toString(), QStringLiteral("read"));
        QCOMPARE(draft.value("key").toString(), QString());
        const QVariantMap waiting = chief().row(QStringLiteral("w:g-launch/t-legal"));
        QCOMPARE(waiting.value("actionLabel").toString(), QStringLiteral("It came in"));
        QCOMPARE(waiting.value("key").toString(), QStringLiteral("done/g-launch/t-legal"));
        // Four drafts: the card counts them and the list holds the five others.
        QCOMPARE(model().home()->mode(), QStringLiteral("waiting"));
        QCOMPARE(chief().moreLine(), QStringLiteral("5 steps when you're ready"));
        QCOMPARE(chief().summary(4).value("sentence").toString(),
                 QStringLiteral("Go through all 4 in about 2 minutes."));
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        QCOMPARE(chief().moreLine(), QStringLiteral("7 more when you're ready"));
    }

    // Each step action writes once with its own words; a step that cannot be
    // found, or a tap while the screen settles, changes nothing.
    void stepActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QString>("toast");
        QTest::newRow("done") << "done"
                              << "t-staging"
                              << "Done. ";
        QTest::newRow("came in") << "cameIn"
                                 << "t-legal"
                                 << "Marked done. Nothing is late.";
        QTest::newRow("tomorrow") << "tomorrow"
                                  << "t-staging"
                                  << "Moved to tomorrow, Sunday, December 7.";
        QTest::newRow("monday") << "monday"
                                << "t-legal"
                                << "On your list for Monday.";
    }
    void stepActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, taskId);
        QFETCH(QString, toast);
        const QString goal = QStringLiteral("g-launch");
        const auto act = [&](const QString &g) {
            if (action == u"done")
                chief().markDone(g, taskId);
            else if (action == u"cameIn")
                chief().itCameIn(g, taskId);
            else if (action == u"tomorrow")
                chief().moveToTomorrow(g, taskId);
            else
                chief().remindMonday(g, taskId);
        };
        // No such plan: nothing at all, not even the nudge.
        act(QStringLiteral("g-none"));
        QVERIFY(!model().toast());
        QVERIFY(!model().nudge());

        // While the screen settles the tap is held back with its key.
        model().holdTaps(1);
        act(goal);
        QVERIFY(!model().toast());
        QVERIFY(model().nudge());
        QVERIFY(model().nudge()->id.endsWith(goal + u'/' + taskId));
        f->clock->advance(3);

        const int before = taskWrites();
        act(goal);
        QVERIFY(settleUntil([&] { return taskWrites() == before + 1; }));
        QVERIFY(model().toast());
        QVERIFY2(model().toast()->text.startsWith(toast), qPrintable(model().toast()->text));
        if (action == u"monday") {
            const auto plan = model().goalPlan(goal);
            for (const GoalTask &task : plan->tasks)
                if (task.id == taskId)
                    QCOMPARE(task.day, QStringLiteral("2025-12-08"));
        }
    }

    void laterTodayAndAnswer()
    {
        putOffDrafts();
        QCOMPARE(model().home()->cardItemId(), QStringLiteral("s:g-launch/t-notes"));
        chief().laterToday(QStringLiteral("s:g-launch/t-notes"));
        QCOMPARE(model().toast()->text, QStringLiteral("At the end of today's list."));
        QCOMPARE(model().laterItems().last().id(), QStringLiteral("s:g-launch/t-notes"));
        QCOMPARE(model().home()->cardItemId(), QStringLiteral("s:g-launch/t-staging"));

        chief().answer(QStringLiteral("g-launch"));
        QCOMPARE(model().questionScrollGoal(), std::optional<QString>(QStringLiteral("g-launch")));
        QCOMPARE(model().route(), QList<GoalRoute>{GoalRoute::goal(QStringLiteral("g-launch"))});
        chief().readItAll(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(model().sheet()->id(), QStringLiteral("read/dr-7f3a1c"));
        chief().openWaiting();
        QCOMPARE(model().sheet()->id(), QStringLiteral("waiting"));
    }

    // Snoozing a draft from the card hides it for three hours and says so;
    // rewriting opens it for editing.
    void draftActions()
    {
        chief().snooze(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(model().toast()->text, QStringLiteral("Back in about three hours."));
        QVERIFY(!model().undo()->isVisible(QStringLiteral("dr-7f3a1c")));
        chief().rewrite(QStringLiteral("dr-91d2e0"));
        QVERIFY(model().editRequest());
        QCOMPARE(model().editRequest()->pid, QStringLiteral("dr-91d2e0"));
        QCOMPARE(model().sheet()->id(), QStringLiteral("read/dr-91d2e0"));
    }
};

VEZARU_TEST_MAIN(TestChiefCardModel)
#include "tst_chiefcardmodel.moc"

/*
 * Checks the wording and the page state the learning area provides for its learned, rules, skills
 * and trust pages. Text builders are called directly with table rows, while the stateful tests
 * sign in through AppModelFixture and act on the area inside a full application model. Failures
 * and late answers are staged by scripting a reply on the fixture's server before the call that
 * should receive it. A call that sets a busy or loading state is often checked straight
 * afterwards, before the event loop runs, and the outcome after settling. Each such test has its
 * own fixture, so edits to the served payload do not carry over.
 */
#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/learning/LearningArea.h"
#include "learning/TaughtSkillsPayload.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The learned, rules, skills and trust pages' own state in the learning area:
// the lines built from a note, held-note decisions and their counts, only the
// newest of several loads counting, the rules page's sections, and the skills
// page's rows, open texts and one change at a time.
class TestLearningPages : public QObject
{
    Q_OBJECT

    using Load = LearningArea::Load;
    using Showing = LearningArea::Showing;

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
        // The text after the title is cut to 60 characters, here from 100, while the title stays
        // whole.
        QCOMPARE(LearningArea::labelFor(QStringLiteral("Keep it"), QString(100, QLatin1Char('a'))),
                 QStringLiteral("Keep it: ") + QString(60, QLatin1Char('a')));
        // Only a count of one takes the singular; zero reads as a plural.
        QCOMPARE(LearningArea::ruleCountLine(1), QStringLiteral("1 correction"));
        QCOMPARE(LearningArea::ruleCountLine(0), QStringLiteral("0 corrections"));
        QCOMPARE(LearningArea::trustFileName(90), QStringLiteral("activity-record-last-90-days.json"));
        // Zero is not a period of days: it selects the public key's file, with its own name and
        // extension.
        QCOMPARE(LearningArea::trustFileName(0), QStringLiteral("activity-record-public-key.pem"));
    }

    // A receipt's date as the page shows it: a day, or words, as sent; a
    // moment as its day in the person's zone (here London's).
    void aReceiptShowsItsDay_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("line");
        // An empty date still leaves its comma and colon in place; the line is not reworded
        // without it.
        QTest::newRow("empty") << "" << "Learned from your correction, : x";
        QTest::newRow("a day") << "2026-12-01" << "Learned from your correction, 2026-12-01: x";
        QTest::newRow("words") << "last week" << "Learned from your correction, last week: x";
        QTest::newRow("a moment in UTC") << "2026-12-26T09:11:09Z" << "Learned from your correction, 2026-12-26: x";
        // 23:30 at five hours behind UTC is 04:30 UTC on the 27th. London is on UTC in December,
        // so the day shown is the 27th and not the 26th written in the text.
        QTest::newRow("an evening in New York is the next day in London")
            << "2026-12-26T23:30:00-05:00" << "Learned from your correction, 2026-12-27: x";
    }
    void aReceiptShowsItsDay()
    {
        QFETCH(QString, date);
        QFETCH(QString, line);
        AppModelFixture f;
        f.signIn();
        // The moment rows hold only for this zone, so a fixture set to another one fails here with
        // a clear cause instead of with a wrong day.
        QCOMPARE(f.model->clock().timeZone().id(), QByteArray("Europe/London"));
        QCOMPARE(f.model->learning()->receiptLine(date, QStringLiteral("x")), line);
    }

    // A held note's reason ends in one full stop, whether or not it came with one.
    void aHeldReasonEndsOnce_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << "" << "";
        // A full stop is added just where the reason has no closing mark. One that ends in a full
        // stop, a question mark or an ellipsis is left as it came, and an empty reason gives no
        // line at all.
        QTest::newRow("bare") << "mentioned once" << "Held because it was mentioned once.";
        QTest::newRow("with its full stop")
            << "mentioned once while booking lunch." << "Held because it was mentioned once while booking lunch.";
        QTest::newRow("a question") << "said as a joke?" << "Held because it was said as a joke?";
        QTest::newRow("trailing off") << "said in passing\u2026" << "Held because it was said in passing\u2026";
    }
    void aHeldReasonEndsOnce()
    {
        QFETCH(QString, reason);
        QFETCH(QString, line);
        QCOMPARE(LearningArea::heldReasonLine(reason), line);
    }

    // Follows one held note through a decision, a reload that lists it again and a new visit.
    // Decisions belong to the visit that beginLearnedPage() starts, not to the loaded data, so a
    // load alone must not undo them.
    void decidedNotesStayHiddenAndCount()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        area.beginLearnedPage();
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));
        QCOMPARE(area.learnedState(), Showing::Content);
        QCOMPARE(area.heldNotes()->count(), 1);
        QVERIFY(area.countsLine().isEmpty());

        QSignalSpy changed(&area, &LearningArea::changed);
        // False marks the note as not true and true would keep it, which is why the counts below
        // read 0 kept and 1 marked.
        area.decideHeld(QStringLiteral("ms-01"), false);
        QCOMPARE(area.noteBusy(), QStringLiteral("ms-01"));
        // One decision at a time.
        area.decideHeld(QStringLiteral("ms-01"), true);
        QVERIFY(settleUntil([&] { return changed.size() == 1; }));
        // True here means that the service took the decision, not that the note was kept.
        QCOMPARE(changed.at(0).at(2).toBool(), true);
        QCOMPARE(area.heldNotes()->count(), 0);
        // The ignored second call leaves no trace: had it counted, the line would show a kept note
        // as well.
        QCOMPARE(area.countsLine(), QStringLiteral("0 kept, 1 marked not true."));
        // Lets a load that the decision began finish before the served payload is edited, so that
        // the next answer is surely made from the edited one.
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));

        // The service lists it again: this visit of the page still hides it.
        QJsonObject &memory = f.server->state().payload(QStringLiteral("memory-facts"));
        // The payload is held by reference, so this insert changes what the server sends for the
        // next load.
        memory.insert(QStringLiteral("staged"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("ms-01")},
                                             {QStringLiteral("text"), QStringLiteral("You are vegetarian.")}}});
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));
        QCOMPARE(area.heldNotes()->count(), 0);
        // A new visit starts afresh.
        area.beginLearnedPage();
        // The note is back without another load: the area had kept it from the last answer and was
        // merely hiding it.
        QCOMPARE(area.heldNotes()->count(), 1);
        QVERIFY(area.countsLine().isEmpty());
    }

    // A refused decision must not lose the note. It stays in the list to be decided again, and the
    // error holds its id so that the page can show the failure beside the right one.
    void aRefusedDecisionNamesItsNote()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() == Load::Ready; }));
        // Set after the first load and for the decision's own path, so the failure strikes just
        // the decision.
        f.server->scriptReply(QStringLiteral("/api/dash/memory-stage"), 500, "{}");
        area.decideHeld(QStringLiteral("ms-01"), true);
        // The end of the busy state is awaited rather than a success signal, since the decision is
        // meant to fail.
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
        // The scripted failure serves one request. The first load is meant to meet it, while the
        // second gets the ordinary payload.
        f.server->scriptReply(QStringLiteral("/api/dash/memory-facts"), 503, "{}");
        area.loadMemory();
        // Called with no event loop in between, so the second load begins before the first can
        // have been answered.
        area.loadMemory();
        QVERIFY(settleUntil([&] { return area.memoryLoad() != Load::Loading; }));
        // Whichever answered first, only the second (good) one is taken.
        QVERIFY(settleUntil([&] { return area.learnedState() == Showing::Content; }));
        // A late failure from the first load would turn this into Failed, although good notes had
        // already arrived.
        QCOMPARE(area.memoryLoad(), Load::Ready);
    }

    // A good load comes first on purpose: the failure has to replace content that is already
    // showing, not just an empty page.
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
        QCOMPARE(area.learnedState(), Showing::Failed);
    }

    void rulesSectionsAndTexts()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        // No load has been started yet; the page shows Loading from the outset rather than an
        // empty state.
        QCOMPARE(area.rulesState(), Showing::Loading);
        // The intro has to give its number of times before any answer has come, so it cannot
        // depend on loaded rules.
        QVERIFY(area.rulesTexts()->intro().contains(QStringLiteral(" 3 times, ")));
        area.loadRules();
        QVERIFY(settleUntil([&] { return area.rulesLoad() == Load::Ready; }));
        QCOMPARE(area.rulesState(), Showing::Content);
        const RulesTexts &texts = *area.rulesTexts();
        // The served rules have one in each section, so a rule put in the wrong section upsets two
        // counts at once.
        QCOMPARE(texts.active(), 1);
        QCOMPARE(texts.offered(), 1);
        QCOMPARE(texts.learning(), 1);
        QCOMPARE(texts.off(), 1);
    }

    // ---- the taught-skills page

    void versionFacts_data()
    {
        QTest::addColumn<QString>("drafted");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("tampered");
        QTest::addColumn<qint64>("okReviews");
        QTest::addColumn<QString>("facts");
        // With everything empty the word "Drafted" and its space remain; the other facts drop out
        // together with their separators.
        QTest::newRow("bare") << ""
                              << "" << false << false << qint64(0) << "Drafted ";
        // The moment is cut to its day and the commit to seven characters, so 8be07d1c2f9a44 shows
        // as 8be07d1. A single good review takes the singular "run".
        QTest::newRow("on, one run")
            << "2026-12-01T09:00:00Z"
            << "8be07d1c2f9a44" << true << false << qint64(1)
            << "Drafted 2026-12-01 \u00B7 on now \u00B7 1 run looked right \u00B7 saved as 8be07d1";
        // Texts shorter than the cut stay whole: "2026-12" and "8be" appear as given, without
        // padding.
        QTest::newRow("two runs, short commit")
            << "2026-12"
            << "8be" << false << false << qint64(2) << "Drafted 2026-12 \u00B7 2 runs looked right \u00B7 saved as 8be";
        // A changed file adds the reason it cannot be turned on. With no good reviews and no
        // commit, those parts are left out.
        QTest::newRow("tampered") << "2026-12-01"
                                  << "" << false << true << qint64(0)
                                  << "Drafted 2026-12-01 \u00B7 this file changed after it was drafted, so it cannot "
                                     "be turned on";
    }
    void versionFacts()
    {
        QFETCH(QString, drafted);
        QFETCH(QString, commit);
        QFETCH(bool, active);
        QFETCH(bool, tampered);
        QFETCH(qint64, okReviews);
        QFETCH(QString, facts);
        // Filled in by hand rather than parsed, so the line is tested apart from how the payload
        // is read.
        TaughtSkillsPayload::Version version;
        version.drafted = drafted;
        version.commit = commit;
        version.active = active;
        version.tampered = tampered;
        version.okReviews = okReviews;
        QCOMPARE(version.factsLine(), facts);
    }

    // Recent runs are those that do not wait for review, in their given order and at most five.
    // The second half checks the lines built from a single run.
    void recentRunsLeaveOutTheWaitingOnes()
    {
        TaughtSkillsPayload::Skill skill;
        for (int i = 1; i <= 7; ++i) {
            TaughtSkillsPayload::Run run;
            run.run = QStringLiteral("r%1").arg(i);
            skill.runs << run;
        }
        TaughtSkillsPayload::Run waiting;
        waiting.run = QStringLiteral("r2");
        TaughtSkillsPayload::Run elsewhere;
        elsewhere.run = QStringLiteral("r9");
        // r2 is among the runs and has to be left out; r9 is not among them and must neither
        // appear nor disturb the rest.
        skill.needsReview = {waiting, elsewhere};
        QStringList ids;
        for (const auto &run : skill.recentRuns())
            ids << run.run;
        // Waiting runs are dropped before the limit is applied. Seven runs without r2 leave six,
        // cut to five: r1, r3, r4, r5, r6. Cutting first would have lost r6.
        QCOMPARE(ids, QStringList({"r1", "r3", "r4", "r5", "r6"}));
        // When all the runs wait for review none is recent, even though seven exist.
        skill.needsReview = skill.runs;
        QVERIFY(skill.recentRuns().isEmpty());

        TaughtSkillsPayload::Run run;
        run.started = QStringLiteral("2026-12-01T10:00:00Z");
        run.finished = run.started;
        run.mode = QStringLiteral("dry");
        run.steps = {QStringLiteral("Read mail"), QStringLiteral("Drafted 1 e-mail")};
        // Steps are numbered from 1 in the order they were given.
        QCOMPARE(run.stepLines(), QStringList({"1. Read mail", "2. Drafted 1 e-mail"}));
        // Without a summary the line says so instead of ending at the colon, and an empty review
        // adds nothing after it.
        QCOMPARE(run.verdictLine(), QStringLiteral("Dry run, 2026-12-01: no summary"));
        // The review is stored as a short code: "ok" reads as looked right, "not" as not right.
        run.review = QStringLiteral("ok");
        QCOMPARE(run.verdictLine(), QStringLiteral("Dry run, 2026-12-01: no summary \u00B7 looked right"));
        run.review = QStringLiteral("not");
        QCOMPARE(run.verdictLine(), QStringLiteral("Dry run, 2026-12-01: no summary \u00B7 not right"));
    }

    // Reads the rows as a page does, through the model's named values, so a renamed key shows up
    // here as an empty list or text.
    void skillRowsAndTexts()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        area.beginSkillsPage();
        QCOMPARE(area.skillsState(), Showing::Loading);
        // The intro already names the assistant before any skills have loaded; Juniper is the name
        // in the fixture's session.
        QVERIFY(
            area.skillsIntro().startsWith(QStringLiteral("Say \"learn how I do...\" and walk Juniper through it.")));
        area.loadSkills();
        QVERIFY(settleUntil([&] { return area.skillsLoad() == Load::Ready; }));
        QCOMPARE(area.skillsState(), Showing::Content);
        const QVariantMap row = area.skills()->get(0);
        QStringList keys;
        for (const QVariant &version : row.value(QStringLiteral("shownVersions")).toList())
            keys << version.toMap().value(QStringLiteral("key")).toString();
        // A version's key is the skill's slug, a # and its number, and the newest comes first. The
        // same keys name the open texts and are what toggleVersionText() takes.
        QCOMPARE(keys, QStringList({"weekly-summary#2", "weekly-summary#1"}));
        const QVariantMap older = row.value(QStringLiteral("shownVersions")).toList().at(1).toMap();
        // An older version is offered as a step back, named by its own number.
        QCOMPARE(older.value(QStringLiteral("actionTitle")).toString(), QStringLiteral("Go back to version 1"));
        QStringList recent;
        for (const QVariant &run : row.value(QStringLiteral("recentRuns")).toList())
            recent << run.toMap().value(QStringLiteral("run")).toString();
        QCOMPARE(recent, QStringList({"sr-1f03aa", "sr-0c9d54"}));
        // The skill has a version on: no text opens by itself.
        QVERIFY(area.openVersions().isEmpty());
    }

    // Texts open by themselves only while none is open.
    void newestTextsOpenWhileNoneIs()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        QJsonObject &served = f.server->state().payload(QStringLiteral("taught-skills"));
        // The two skills differ in what matters here: invoices is a draft with no version on,
        // while weekly has version 2 on and a newer version 3.
        served.insert(
            QStringLiteral("skills"),
            QJsonArray{
                QJsonObject{{"slug", "invoices"}, {"title", "Invoices"}, {"state", "draft"}, {"latestV", 1}},
                QJsonObject{
                    {"slug", "weekly"}, {"title", "Weekly"}, {"state", "active"}, {"activeV", 2}, {"latestV", 3}}});
        // Returns whether the load settled instead of checking it inside, because a failed QVERIFY
        // in a lambda would leave only the lambda and not the test.
        const auto load = [&] {
            area.loadSkills();
            return settleUntil([&] { return area.skillsLoad() == Load::Ready; });
        };
        area.beginSkillsPage();
        QVERIFY(load());
        // Just the skill with no version on opens its newest text. Weekly stays closed although
        // its version 3 is newer than the one that is on.
        QCOMPARE(area.openVersions(), QStringList{"invoices#1"});
        area.toggleVersionText(QStringLiteral("weekly#2"));
        // Texts are open by now, so this load must leave them as they are: it neither closes
        // weekly#2 nor adds another.
        QVERIFY(load());
        QCOMPARE(area.openVersions(), QStringList({"invoices#1", "weekly#2"}));
        // Toggling a key that is open closes it. With both closed, the next load opens invoices#1
        // again, even though it was just closed by hand.
        area.toggleVersionText(QStringLiteral("invoices#1"));
        area.toggleVersionText(QStringLiteral("weekly#2"));
        QVERIFY(area.openVersions().isEmpty());
        QVERIFY(load());
        QCOMPARE(area.openVersions(), QStringList{"invoices#1"});
        // A page opened again starts with nothing open until its load answers.
        area.beginSkillsPage();
        QVERIFY(area.openVersions().isEmpty());
    }

    // A second change while one runs is dropped; a refused one says so, keeps
    // the skills and clears with the next change.
    void oneSkillChangeAtATime()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        area.loadSkills();
        QVERIFY(settleUntil([&] { return area.skillsLoad() == Load::Ready; }));
        const QString post = QStringLiteral("/api/dash/taught-skill");

        // Fails just the first change; the later one gets the server's ordinary answer.
        f.server->scriptReply(post, 503, "{}");
        area.turnSkill(QStringLiteral("weekly-summary"), false);
        // The busy text joins what is being changed and the action, so a page can mark the very
        // button that was pressed. Turning off gives "weekly-summary:off".
        QCOMPARE(area.skillBusy(), QStringLiteral("weekly-summary:off"));
        area.judgeRun(QStringLiteral("sr-20b7c1"), true);
        QCOMPARE(area.skillBusy(), QStringLiteral("weekly-summary:off"));
        // Once the first change has ended, the count of one request shows that the second was
        // dropped and not queued to follow it.
        QVERIFY(settleUntil([&] { return area.skillBusy().isEmpty(); }));
        QCOMPARE(countRequests(*f.server, post, "POST"), 1);
        QCOMPARE(area.skillError(), QStringLiteral("That did not go through. Try again in a moment."));
        // A refused change is not a failed load, so the cards stay and the error is shown with
        // them.
        QCOMPARE(area.skillsState(), Showing::Content);

        area.judgeRun(QStringLiteral("sr-20b7c1"), true);
        // Cleared as the next change starts, before its result is known, so an old failure is not
        // read as the new one's.
        QVERIFY(area.skillError().isEmpty());
        QCOMPARE(area.skillBusy(), QStringLiteral("sr-20b7c1:ok"));
        // Success is seen in the data: the judged run leaves the list of those waiting once the
        // skills are loaded again.
        QVERIFY(
            settleUntil([&] { return area.skills()->get(0).value(QStringLiteral("needsReview")).toList().isEmpty(); }));
        // Two in all: the refused change and this one. The dropped call added none.
        QCOMPARE(countRequests(*f.server, post, "POST"), 2);
        QVERIFY(area.skillError().isEmpty());
    }

    // The skills keep their own loads in order, apart from the notes. The first of two loads is
    // set to fail and the second decides what shows.
    void skillLoadsKeepTheNewestAnswer()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        f.server->scriptReply(QStringLiteral("/api/dash/taught-skills"), 503, "{}");
        area.loadSkills();
        area.loadSkills();
        QVERIFY(settleUntil([&] { return area.skillsLoad() != Load::Loading; }));
        QCOMPARE(area.skillsState(), Showing::Content);
        // A reload that brings nothing turns the cards into the failure.
        f.server->scriptReply(QStringLiteral("/api/dash/taught-skills"), 503, "{}");
        // The skills loaded earlier do not keep the page on Content: after a failed reload the
        // state is Failed, although the area had cards to show.
        area.loadSkills();
        QVERIFY(settleUntil([&] { return area.skillsLoad() == Load::Failed; }));
        QCOMPARE(area.skillsState(), Showing::Failed);
    }

    // The area runs no skill itself. It writes a request into the conversation's prefill, where
    // the person can read it before sending.
    void skillsHandWorkToTheConversation()
    {
        AppModelFixture f;
        f.signIn();
        LearningArea &area = *f.model->learning();
        // The skills have to be loaded first, since the calls below pass just the slug and the
        // sentence also needs the title.
        area.loadSkills();
        QVERIFY(settleUntil([&] { return area.skillsLoad() == Load::Ready; }));
        area.askSkill(QStringLiteral("weekly-summary"), true);
        // An absent prefill becomes an empty text, so a request that was not handed over fails the
        // comparison instead of reading an empty optional.
        QCOMPARE(f.model->conversation()->prefill().value_or(QString()),
                 QStringLiteral("Do a dry run of my skill \"Weekly summary\" (weekly-summary): show me exactly what it "
                                "would do."));
        // With false the sentence asks for a real run, and it replaces the dry-run request still
        // held from the call before.
        area.askSkill(QStringLiteral("weekly-summary"), false);
        QCOMPARE(f.model->conversation()->prefill().value_or(QString()),
                 QStringLiteral("Run my skill \"Weekly summary\" (weekly-summary)."));
        // The text ends in a space on purpose, as the person types the task straight after it;
        // trimming it would fail the comparison.
        area.teachTask();
        QCOMPARE(f.model->conversation()->prefill().value_or(QString()), QStringLiteral("Learn how I do "));
    }
};

VEZARU_TEST_MAIN(TestLearningPages)
#include "tst_learningpages.moc"

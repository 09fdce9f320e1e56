/*
 * Checks the functions that turn a goal's plan and conversation into what its page shows: the top
 * line, the lists of steps, recent and unread rows, pending step changes and the outcome wording.
 * Plans come from a small JSON text or a list of days, go to GoalPage with a fixed today, and are
 * mostly compared by step id, so order counts too. build may replace the top line it is given with
 * one that fits the plan, and alsoLate and comingUp leave out the step that the top line names.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "conversation/ThreadRow.h"
#include "goals/GoalPage.h"
#include "goals/GoalsPayload.h"
#include "goals/PlanStepEdits.h"
#include "home/OutcomeCopy.h"

#include <QTest>

Q_DECLARE_METATYPE(GoalTop)

namespace {

// Lies between D's day, the 8th, and A's, the 10th, so in the sample plan D is late and A is still
// ahead. Moving it changes most expected results below.
const QString today = QStringLiteral("2025-03-09");

// A (open, 10th), B (open, no day), C (done, 1st), D (open, 8th, late).
Plan samplePlan(const char *dAssignee = "null")
{
    // dAssignee is spliced in as raw JSON, so the caller brings its own quotes or braces, and
    // "null" becomes a JSON null. It must be valid JSON, because the decoded result is
    // dereferenced without a check.
    const QByteArray json = QByteArray(R"({"id":"g-a","rev":3,"tasks":[
        {"id":"A","day":"2025-03-10","status":"open"},
        {"id":"B","day":"","status":"open"},
        {"id":"C","day":"2025-03-01","status":"done"},
        {"id":"D","day":"2025-03-08","status":"open","assignee":)")
        + dAssignee + "}]}";
    return *decodeJson<Plan>(json);
}

QStringList ids(const QList<GoalTask> &tasks)
{
    QStringList out;
    for (const GoalTask &task : tasks)
        out.append(task.id);
    return out;
}

// Ids follow the position in the input, s0, s1 and so on, so an expected id tells which of the
// given days ended up where. The status is left at its default, which counts as open.
Plan planOf(const QStringList &days)
{
    Plan plan;
    plan.id = QStringLiteral("g-a");
    for (qsizetype i = 0; i < days.size(); ++i) {
        GoalTask task;
        task.id = QStringLiteral("s%1").arg(i);
        task.day = days[i];
        plan.tasks.append(task);
    }
    return plan;
}

// The defaults describe a message from the helper to the person with no time, so a test spells out
// only what it is about.
ThreadRow row(const QString &kind, const QString &ts = QString(), const QString &dir = QStringLiteral("out"),
              const QString &src = QStringLiteral("helper"), const QString &text = QString())
{
    ThreadRow r;
    r.kind = kind;
    r.ts = ts;
    r.dir = dir;
    r.src = src;
    r.text = text;
    return r;
}

} // namespace

class TestGoalPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openStepsByDay()
    {
        // C is done and drops out; B has no day and comes after the dated steps.
        QCOMPARE(ids(GoalPage::openSteps(samplePlan())), (QStringList{"D", "A", "B"}));
        QVERIFY(GoalPage::openSteps(std::nullopt).isEmpty());
        // s0 lacks the zero padding, so it is not a valid day and goes last, although the 9th
        // would come first.
        QCOMPARE(ids(GoalPage::openSteps(planOf({"2025-3-9", "2025-03-12", "2025-03-10"}))),
                 (QStringList{"s2", "s1", "s0"}));
    }

    void topLine_data()
    {
        QTest::addColumn<GoalTop>("top");
        QTest::addColumn<QString>("assignee"); // D's assignee as JSON
        QTest::addColumn<GoalTop>("shown");
        QTest::newRow("next gives way to the person's late step") << GoalTop::next("A") << "null" << GoalTop::late("D");
        // The name is a space and the email a tab: an assignee with nothing but white space counts
        // as nobody, so D is still the person's.
        QTest::newRow("blank assignee counts as the person's")
            << GoalTop::next("A") << R"({"name":" ","email":"\t"})" << GoalTop::late("D");
        // A late step takes over a top line that still holds only if it is the person's own, so A
        // stays.
        QTest::newRow("someone else's late step")
            << GoalTop::next("A") << R"({"name":"Jonas","email":""})" << GoalTop::next("A");
        QTest::newRow("waiting likewise") << GoalTop::waiting("A") << "null" << GoalTop::late("D");
        // C is done, so this line cannot stay and the first open step is taken instead. That is D,
        // shown as late even though it is assigned to Jonas.
        QTest::newRow("next on a done step") << GoalTop::next("C") << R"({"name":"Jonas"})" << GoalTop::late("D");
        QTest::newRow("late on a done step") << GoalTop::late("C") << "null" << GoalTop::late("D");
        // A is due on the 10th, a day after today, so calling it late no longer fits the plan.
        QTest::newRow("late on a step not late") << GoalTop::late("A") << "null" << GoalTop::late("D");
        QTest::newRow("late stays") << GoalTop::late("D") << "null" << GoalTop::late("D");
        QTest::newRow("draft still pending") << GoalTop::approval("dr-1") << "null" << GoalTop::approval("dr-1");
        // Only dr-1 is pending in this test, so the approval line is dropped as if there had been
        // none.
        QTest::newRow("draft no longer pending") << GoalTop::approval("dr-2") << "null" << GoalTop::late("D");
        QTest::newRow("none takes the first open step") << GoalTop::none() << "null" << GoalTop::late("D");
        // Planning and outcome lines are not weighed against the steps; D being late does not
        // replace them.
        QTest::newRow("planning stays") << GoalTop::planning() << "null" << GoalTop::planning();
        QTest::newRow("outcome stays") << GoalTop::outcome("met", "x", true) << "null"
                                       << GoalTop::outcome("met", "x", true);
    }
    void topLine()
    {
        QFETCH(GoalTop, top);
        QFETCH(QString, assignee);
        QFETCH(GoalTop, shown);
        const auto pending = [](const QString &pid) { return pid == u"dr-1"; };
        // The temporary UTF-8 bytes live until the end of the full expression, and samplePlan
        // copies them into its own text before that.
        QCOMPARE(GoalPage::build(top, samplePlan(assignee.toUtf8().constData()), today, pending), shown);
    }

    void topLineEdges()
    {
        const auto never = [](const QString &) { return false; };
        // With no plan there is nothing to check the step against, so the line is kept as it is.
        QCOMPARE(GoalPage::build(GoalTop::next("A"), std::nullopt, today, never), GoalTop::next("A"));
        // The draft is not pending and the empty plan has no open step to offer, which leaves
        // none.
        QCOMPARE(GoalPage::build(GoalTop::approval("p"), Plan(), today, never), GoalTop::none());
        // The step is due on the 12th, after today, so it comes out as next and not as late.
        QCOMPARE(GoalPage::build(GoalTop::none(), planOf({"2025-03-12"}), today, never), GoalTop::next("s0"));
    }

    void lists()
    {
        const Plan plan = samplePlan();
        // D is late but A holds the top line, so D is listed here and kept out of comingUp, where
        // only B remains.
        QCOMPARE(ids(GoalPage::alsoLate(GoalTop::next("A"), plan, today)), QStringList{"D"});
        QCOMPARE(ids(GoalPage::comingUp(GoalTop::next("A"), plan, today)), QStringList{"B"});
        QCOMPARE(ids(GoalPage::alsoLate(GoalTop::late("D"), plan, today)), QStringList{});
        // With D on top, A moves into the list, ahead of B, which has no day.
        QCOMPARE(ids(GoalPage::comingUp(GoalTop::late("D"), plan, today)), (QStringList{"A", "B"}));
        QVERIFY(GoalPage::alsoLate(GoalTop::planning(), plan, today).isEmpty());
        QVERIFY(GoalPage::comingUp(GoalTop::planning(), plan, today).isEmpty());
        QVERIFY(GoalPage::comingUp(GoalTop::none(), std::nullopt, today).isEmpty());

        const QStringList five{today, "2025-03-10", "2025-03-11", "2025-03-12", "2025-3-9"};
        // The limit is three steps, not a number of days: the 12th is left out here but makes the
        // list in the next check, once today's step is gone. A step due today counts as coming up,
        // not as late.
        QCOMPARE(ids(GoalPage::comingUp(GoalTop::none(), planOf(five), today)), (QStringList{"s0", "s1", "s2"}));
        QCOMPARE(ids(GoalPage::comingUp(GoalTop::none(), planOf(five.mid(1)), today)), (QStringList{"s0", "s1", "s2"}));
        // Only two valid days are left, so the step with the invalid day fills the third place.
        QCOMPARE(ids(GoalPage::comingUp(GoalTop::none(), planOf(five.mid(2)), today)), (QStringList{"s0", "s1", "s2"}));
        // A day that is not a valid day is never late and sorts last.
        QCOMPARE(ids(GoalPage::comingUp(GoalTop::none(), planOf({"2025-3-9", "2025-03-10"}), today)),
                 (QStringList{"s1", "s0"}));
        QVERIFY(GoalPage::alsoLate(GoalTop::none(), planOf({"2025-3-1"}), today).isEmpty());
    }

    void conversation()
    {
        QList<ThreadRow> rows;
        for (int i = 1; i <= 21; ++i)
            rows.append(row(QStringLiteral("reply"), QString(), QStringLiteral("out"), QStringLiteral("helper"),
                            QString::number(i)));
        // Of 21 rows the newest 20 are kept, so row 1 falls away and the first text is "2". With
        // true nothing is cut.
        QCOMPARE(GoalPage::recent(rows, false).first().text, QStringLiteral("2"));
        QCOMPARE(GoalPage::recent(rows, false).size(), 20);
        QCOMPARE(GoalPage::recent(rows, true).size(), 21);
        QCOMPARE(GoalPage::recent(rows.mid(1), false).size(), 20);

        const QList<ThreadRow> thread{row("goal-start", "", "in", "person", "Run 10 km"),
                                      row("first-note", "", "out", "helper", "Hi, I'm Stride."),
                                      row("reply", "", "out", "helper", "Shall we start Monday?"),
                                      row("first-note", "", "out", "helper", "A newer note")};
        // The thread has two first-note rows and the later one wins. withoutFirstNote with false
        // removes both, which leaves two of four rows.
        QCOMPARE(GoalPage::firstNote(thread)->text, QStringLiteral("A newer note"));
        QCOMPARE(GoalPage::withoutFirstNote(thread, false).size(), 2);
        QCOMPARE(GoalPage::withoutFirstNote(thread, true).size(), 4);
        QCOMPARE(GoalPage::lastIncoming(thread), std::optional<QString>("Run 10 km"));
        QCOMPARE(GoalPage::lastIncoming({}), std::nullopt);
        QVERIFY(!GoalPage::firstNote({}));
    }

    void unread()
    {
        const QDateTime since(QDate(2025, 3, 9), QTime(10, 0), Qt::UTC);
        const QList<ThreadRow> rows{
            row("reply", "2025-03-09T10:00:00Z"),       row("reply", "2025-03-09T10:00:01Z"),
            row("reply", "2025-03-09T11:00:00+01:00"),  row("reply", "later"),
            row("reply", "2025-03-09T12:00:00Z", "in"), row("reply", "2025-03-09T12:00:00Z", "out", "assistant")};
        // Only 10:00:01Z counts. 10:00:00Z is not later than since, 11:00+01:00 is that same
        // moment, "later" is no time, and the last two are incoming or not from the helper.
        QCOMPARE(GoalPage::unreadCount(rows, since), qint64(1));
        // Without a point to count from, nothing is unread.
        QCOMPARE(GoalPage::unreadCount(rows, std::nullopt), qint64(0));
    }

    void rowKeysAndNoteGap()
    {
        QCOMPARE(goalRowKey(row("reply", "t1", "out", "helper", "")), QStringLiteral("goal-row|t1|out|helper|reply|"));
        // The key takes at most 24 characters of the text, so 30 are cut to 24.
        QCOMPARE(goalRowKey(row("reply", "t1", "out", "helper", QString(30, u'x'))),
                 QStringLiteral("goal-row|t1|out|helper|reply|") + QString(24, u'x'));
        // The e and its combining accent count as one character: 23 letters plus that pair make
        // 24, and the z is dropped. Cutting by code units would split the accent off.
        QCOMPARE(goalRowKey(row("k", "t", "in", "p", QString(23, u'a') + u"e\u0301z"_qs)),
                 QStringLiteral("goal-row|t|in|p|k|") + QString(23, u'a') + u"e\u0301"_qs);

        const QDateTime at(QDate(2025, 3, 9), QTime(10, 0), Qt::UTC);
        const ThreadRow asked = row("goal-start", "2025-03-09T09:00:00Z", "in", "mac", "Run 10 km");
        // 10:00:00 less 09:58:20 is 100 seconds.
        QCOMPARE(firstNoteGap({asked, row("first-note", "2025-03-09T09:58:20Z")}, at), std::optional(100.0));
        // The note is 30 seconds ahead of the given time, and the negative gap is returned as it
        // is, not held at zero.
        QCOMPARE(firstNoteGap({asked, row("first-note", "2025-03-09T10:00:30Z")}, at), std::optional(-30.0));
        // There is no gap once another row follows the note, and none when the note stands before
        // the goal-start row.
        QVERIFY(!firstNoteGap({asked, row("first-note", "2025-03-09T09:58:20Z"), row("reply")}, at));
        QVERIFY(!firstNoteGap({row("first-note", "2025-03-09T09:58:20Z"), asked}, at));
        QVERIFY(!firstNoteGap({asked, row("first-note", "soon")}, at));
        // A goal-start row of the helper's own is nothing the person waits on.
        QVERIFY(!firstNoteGap({row("goal-start"), row("first-note", "2025-03-09T09:58:20Z")}, at));
        QVERIFY(!firstNoteGap({row("first-note", "2025-03-09T09:58:20Z")}, at));
    }

    void stepChangesInThePlan()
    {
        GoalsPayload goals;
        goals.goals.append(samplePlan());
        const StepChange tick{"g-a", "A", StepChange::Value::status("done"), StepChange::Value::status("open")};
        const StepChange move{"g-a", "B", StepChange::Value::day("2025-03-12"), StepChange::Value::day("")};
        QVERIFY(PlanStepEdits::apply(goals, tick));
        QCOMPARE(goals.goals.first().tasks.first().status, QStringLiteral("done"));
        // An unknown goal or an unknown step makes apply return false.
        QVERIFY(!PlanStepEdits::apply(goals, StepChange{"g-b", "A", tick.to, tick.from}));
        QVERIFY(!PlanStepEdits::apply(goals, StepChange{"g-a", "Z", tick.to, tick.from}));

        GoalsPayload fresh;
        fresh.goals.append(samplePlan());
        // The changes are laid over a copy, so the payload passed in still reads open at the end.
        const GoalsPayload shown = PlanStepEdits::withPending(fresh, {tick, move});
        QCOMPARE(shown.goals.first().tasks[0].status, QStringLiteral("done"));
        QCOMPARE(shown.goals.first().tasks[1].day, QStringLiteral("2025-03-12"));
        QCOMPARE(fresh.goals.first().tasks[0].status, QStringLiteral("open"));
    }

    void outcomeTexts()
    {
        QCOMPARE(OutcomeCopy::doneWhen(QStringLiteral("  under 55 minutes\t")),
                 QStringLiteral("Done when: under 55 minutes."));
        QCOMPARE(OutcomeCopy::doneWhen(QStringLiteral("Ship it.")), QStringLiteral("Done when: Ship it."));
        // Only spaces and tabs are trimmed. The line breaks stay, and as the text then does not
        // end in a period, one is added after the last break.
        QCOMPARE(OutcomeCopy::doneWhen(QStringLiteral("\nShip it\n")), QStringLiteral("Done when: \nShip it\n."));
        QCOMPARE(OutcomeCopy::question(QStringLiteral("Run 10 km"), QStringLiteral("under 55 minutes")),
                 QStringLiteral("Did it happen? Done when: under 55 minutes. Run 10 km moves to your Wins shelf as a "
                                "plaque. Nothing is deleted."));
        QCOMPARE(OutcomeCopy::confirmNo(QStringLiteral("Run 10 km")),
                 QStringLiteral("Mark Run 10 km as no, for now? The ring stops where it is and the open steps leave "
                                "your list. You can ask again any time."));
        QCOMPARE(OutcomeCopy::markedNo(QStringLiteral("Run 10 km")), QStringLiteral("Run 10 km: no, for now."));
        QCOMPARE(OutcomeCopy::reopened(QStringLiteral("Run 10 km")),
                 QStringLiteral("Run 10 km is open again. Its steps are back on your list."));

        // With the flag false the name is not used, although one is given.
        QCOMPARE(OutcomeCopy::suggestionLine("met", "", "Mara", false),
                 QStringLiteral("This goal's helper thinks the answer is yes."));
        QCOMPARE(OutcomeCopy::suggestionLine("missed", "  Sales stalled.\t", "Mara", true),
                 QStringLiteral("Mara thinks the answer is no, for now. Sales stalled."));
        // A reason of nothing but spaces is left out, and without a usable name the sentence falls
        // back to the general wording.
        QCOMPARE(OutcomeCopy::suggestionLine("met", "   ", "", true),
                 QStringLiteral("This goal's helper thinks the answer is yes."));
        // Any status tried here other than "met" is worded as no, for now.
        QCOMPARE(OutcomeCopy::suggestionLine("open", "", "Mara", true),
                 QStringLiteral("Mara thinks the answer is no, for now."));

        QCOMPARE(OutcomeCopy::amountLine(GoalProgress()), QStringLiteral("The amount is in."));
        GoalProgress money;
        // With money present both amounts are written out, grouped by thousands: 1200 becomes
        // $1,200.
        money.money = GoalProgress::Money{1200, 5000, QString()};
        QCOMPARE(OutcomeCopy::amountLine(money), QStringLiteral("The amount is in: $1,200 of $5,000."));
    }
};

VEZARU_TEST_MAIN(TestGoalPage)
#include "tst_goalpage.moc"

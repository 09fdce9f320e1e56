/*
 * Checks how a plan's steps become day groups and rows, which moves a row offers, how the goal cap
 * is worded, and how the goal grid and the calendars behave. The date rules are tried on static
 * functions with a fixed today of 2026-12-14, so they need neither a clock nor a model. The later
 * tests build an AppModelFixture, sign in where goals are needed, wait for the goals to arrive and
 * then change the stored payloads in place. A function ending in _data supplies the rows for the
 * test of the same name, which runs once for each of them.
 */
#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/goals/GoalGridState.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalsTabState.h"
#include "app/home/HomeArea.h"
#include "base/ISODates.h"
#include "goals/NewGoalOutcome.h"
#include "goals/Plan.h"

#include <QTest>
#include <algorithm>

// The decisions behind the Goals tab and the goal grid: how open steps are
// grouped and described, which day a move opens on, and the words of the
// goal cap.
class TestGoalsTabState : public QObject
{
    Q_OBJECT

    static GoalTask step(const QString &id, const QString &title, const QString &day,
                         const QString &status = QStringLiteral("open"))
    {
        // Estimate and assignee stay at their defaults here; a test that needs them sets them on
        // the returned task.
        GoalTask task;
        task.id = id;
        task.title = title;
        task.day = day;
        task.status = status;
        return task;
    }
    // The key of a step's row is the step's id, so the order inside a group can be compared as a
    // short list of letters.
    static QStringList ids(const GoalStepGroup &group)
    {
        QStringList out;
        for (const GoalStepRow &row : group.rows)
            out << row.key;
        return out;
    }

private Q_SLOTS:
    void groupsByBucket()
    {
        // 2026-12-14 is a Monday; its week ends on Sunday the 20th.
        const QString today = QStringLiteral("2026-12-14");
        Plan plan;
        plan.id = QStringLiteral("g-x");
        // The days sit on the edges of the groups: the 13th is the day before today, the 27th is
        // the Sunday that closes next week, and 2027-01-04 falls just past it. "2026-1-5" lacks
        // its leading zeros, so it does not count as a day and lands among the undated steps
        // instead of under Overdue.
        plan.tasks = {
            step("a", "Zebra", "2026-12-16"),
            step("b", "Apple", "2026-12-16"),
            step("c", "Same", "2026-12-13"),
            step("d", "Today", today),
            step("e", "Next", "2026-12-27"),
            step("f", "Later", "2027-01-04"),
            step("g", "No day", ""),
            step("h", "Short", "2026-1-5"),
            step("i", "Done one", today, "done"),
            step("j", "Dropped", today, "dropped"),
            step("k", "Apple", "2026-12-16"),
        };
        const QList<GoalStepGroup> groups = GoalsTabState::groups(plan, today);
        QStringList buckets;
        for (const GoalStepGroup &group : groups)
            buckets << group.title;
        // QCOMPARE leaves the function when it fails, so the indexes up to 5 below are reached
        // only when all six groups are there.
        QCOMPARE(buckets, (QStringList{"Overdue", "Today", "This week", "Next week", "Later", "No day yet"}));
        QVERIFY(groups[0].alert);
        // Same day: by title, then plan order.
        QCOMPARE(ids(groups[2]), (QStringList{"b", "k", "a"}));
        // Empty days first among the undated.
        QCOMPARE(ids(groups[5]), (QStringList{"g", "h"}));
        // Today's rows leave the day out of their facts.
        QCOMPARE(groups[1].rows[0].meta, QString());
    }

    void factsAndChoices_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("showDay");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QStringList>("choices");
        const QStringList all{"Today", "Tomorrow", "Next week", "Pick a day"};
        // A step on today is not offered Today again. With showDay false the day also drops out of
        // the facts, because the group's title already says it.
        QTest::newRow("today, in its group")
            << "2026-12-14" << false << "20 min · with Jonas" << QStringList{"Tomorrow", "Next week", "Pick a day"};
        QTest::newRow("today, shown") << "2026-12-14" << true << "Today · 20 min · with Jonas"
                                      << QStringList{"Tomorrow", "Next week", "Pick a day"};
        // A step on the 15th is written with its weekday and date, while the choice left out is
        // the one labelled Tomorrow.
        QTest::newRow("tomorrow") << "2026-12-15" << true << "Tue, Dec 15 · 20 min · with Jonas"
                                  << QStringList{"Today", "Next week", "Pick a day"};
        // A day that cannot be read counts as no day: nothing is shown for it even with showDay
        // true, and no choice is left out, since none of them is where the step already stands.
        QTest::newRow("unreadable") << "soon" << true << "20 min · with Jonas" << all;
    }
    void factsAndChoices()
    {
        QFETCH(QString, day);
        QFETCH(bool, showDay);
        QFETCH(QString, meta);
        QFETCH(QStringList, choices);
        Plan plan;
        plan.id = QStringLiteral("g-x");
        GoalTask task = step("t1", "Call", day);
        // The estimate and the assignee are the same in each data row, so the expected facts
        // differ only by the day in front of them.
        task.estimate = 20;
        task.assignee = Assignee{QStringLiteral("Jonas"), QStringLiteral("j@example.com")};
        const GoalStepRow row = GoalsTabState::stepRow(plan, task, QStringLiteral("2026-12-14"), showDay);
        QCOMPARE(row.meta, meta);
        QStringList labels;
        // The const reference matters to the loop below, which tells the last choice by its
        // address: last() on a const list neither copies nor detaches, so both addresses point
        // into the same storage.
        const QList<GoalMoveChoice> &offered = row.choices;
        for (const GoalMoveChoice &choice : offered) {
            labels << choice.label;
            // Only the last choice opens the calendar; the others name their day.
            const auto kind = &choice == &offered.last() ? GoalsTabState::ChoiceKind::Pick : GoalsTabState::ChoiceKind::Day;
            QCOMPARE(choice.kind, int(kind));
        }
        QCOMPARE(labels, choices);
        // The done and move keys join the action, the goal id and the step id, so two goals may
        // hold steps with the same id without their keys meeting.
        QCOMPARE(row.doneKey, QStringLiteral("done/g-x/t1"));
        QCOMPARE(row.moveKey, QStringLiteral("move/g-x/t1"));
        // What is read aloud is the title and then the very facts shown, so a change to the
        // wording of the facts changes both.
        QCOMPARE(row.spoken, QStringLiteral("Call, ") + meta);
    }

    void moveOpensOnTheStepsDay_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("opens");
        QTest::newRow("a day") << "2026-03-01"
                               << "2026-03-01";
        // 23:30 at five hours behind UTC is 04:30 UTC on the next day, so the move opens on March
        // 2nd and not on the date written in the text.
        QTest::newRow("an instant counts by its UTC day") << "2026-03-01T23:30:00-05:00"
                                                          << "2026-03-02";
        QTest::newRow("no day") << ""
                                << "2026-12-14";
        QTest::newRow("unreadable") << "next week"
                                    << "2026-12-14";
    }
    void moveOpensOnTheStepsDay()
    {
        QFETCH(QString, day);
        QFETCH(QString, opens);
        // The second argument is today, which is what comes back for a day that is empty or cannot
        // be read.
        QCOMPARE(GoalsTabState::startDay(day, QStringLiteral("2026-12-14")), opens);
    }

    void capWords()
    {
        // Without an assistant name the sentence falls back on a general phrase; the number is
        // filled in from the argument in both cases.
        QCOMPARE(NewGoalOutcome::fullText(QString(), 5),
                 QStringLiteral("You have 5 goals, the most your Zurur iv Adoze can run well. Finish or pause one to "
                                "start another."));
        QCOMPARE(NewGoalOutcome::fullText(QStringLiteral("Juniper"), 12),
                 QStringLiteral("You have 12 goals, the most Juniper can run well. Finish or pause one to start "
                                "another."));
        // With the flag false the words depend on whether there are goals yet; with it true the
        // tile states the count, even when that is 0.
        QCOMPARE(GoalGridState::tileText(0, false), QStringLiteral("Your first goal"));
        QCOMPARE(GoalGridState::tileText(2, false), QStringLiteral("New goal"));
        QCOMPARE(GoalGridState::tileText(0, true), QStringLiteral("0 goals"));
    }

    // Faces in three or two columns as the text grows, a list at the
    // accessibility sizes or whenever the list is chosen.
    void gridLayoutFollowsTheTextSize_data()
    {
        QTest::addColumn<bool>("asList");
        QTest::addColumn<int>("step");
        QTest::addColumn<GoalGridState::Layout>("layout");
        // The rows stand on both sides of each switch: steps 0 to 4 give three columns, 5 and 6
        // give two, and from 7 on the grid is a list. Step 14 shows that larger values stay a
        // list, and the last row that choosing the list wins at a size that would otherwise give
        // three columns.
        QTest::newRow("extra small") << false << 0 << GoalGridState::Layout::Three;
        QTest::newRow("extra large") << false << 4 << GoalGridState::Layout::Three;
        QTest::newRow("extra extra large") << false << 5 << GoalGridState::Layout::Two;
        QTest::newRow("extra extra extra large") << false << 6 << GoalGridState::Layout::Two;
        QTest::newRow("first accessibility size") << false << 7 << GoalGridState::Layout::List;
        QTest::newRow("a size added later") << false << 14 << GoalGridState::Layout::List;
        QTest::newRow("chosen list at the standard size") << true << 3 << GoalGridState::Layout::List;
    }
    void gridLayoutFollowsTheTextSize()
    {
        QFETCH(bool, asList);
        QFETCH(int, step);
        QFETCH(GoalGridState::Layout, layout);
        // No sign-in is needed, because the layout depends on the two setters and not on the
        // goals.
        AppModelFixture f;
        GoalGridState grid(f.model->goalsArea(), f.model->home()->heldGoals());
        // This is the layout before either setter has been called.
        QCOMPARE(grid.layout(), GoalGridState::Layout::Three);
        grid.setAsList(asList);
        grid.setTextStep(step);
        QCOMPARE(grid.layout(), layout);
    }

    // The grid shows the goals in the order the home page holds while it is
    // looked at: the service reordering them moves nothing, a new goal comes
    // last and a goal that went is gone.
    void gridKeepsTheHeldOrder()
    {
        AppModelFixture f;
        f.signIn();
        GoalGridState grid(f.model->goalsArea(), f.model->home()->heldGoals());
        QTRY_VERIFY(grid.count() >= 3);
        // The order is held from the moment the page is arrived at, so this has to come after the
        // goals are there and before the payload changes.
        f.model->home()->arrive();
        const auto keys = [&grid] {
            QStringList out;
            for (const GoalGridEntry &row : grid.goals()->rows())
                out << row.key;
            return out;
        };
        const QStringList before = keys();
        f.model->crew()->mutate([](HomePayload &payload) {
            // Were the goals g-launch, g-lisbon and g-10k, the payload would end as g-fresh,
            // g-10k, g-launch, while the grid must show g-launch, g-10k, g-fresh. The new goal is
            // put first on purpose, to show that its place in the payload does not decide its
            // place in the grid.
            std::reverse(payload.goals.begin(), payload.goals.end());
            HomeGoal fresh = payload.goals.constLast();
            fresh.id = QStringLiteral("g-fresh");
            payload.goals.prepend(fresh);
            payload.goals.removeIf([&](const HomeGoal &goal) { return goal.id == QStringLiteral("g-lisbon"); });
        });
        QStringList expected = before;
        expected.removeAll(QStringLiteral("g-lisbon"));
        expected << QStringLiteral("g-fresh");
        QTRY_COMPARE(keys(), expected);
    }

    // Today, for the dialogs, is the person's day from the model's clock.
    void daysFollowThePersonsClock()
    {
        AppModelFixture f;
        f.signIn();
        GoalsTabState tab(f.model->goalsArea());
        QTRY_VERIFY(tab.cardCount() > 0);
        const QString today = f.model->clock().today();
        QCOMPARE(tab.today(), today);
        QCOMPARE(tab.addInfo(QStringLiteral("g-launch")).today, today);
        QCOMPARE(tab.moveInfo(QStringLiteral("g-launch"), QStringLiteral("t-staging")).day, today);
        // The tab's calendar opens on its anchor's month (today's without one)
        // and names every day aloud; every day is open, the past too.
        const CalendarMonth march = tab.calendarMonth(QStringLiteral("2026-03-18"), 0);
        QCOMPARE(march.title, QStringLiteral("March 2026"));
        QCOMPARE(march.weekdays.size(), 7);
        // The grid has six full weeks of seven days, so it also holds days of the neighbouring
        // months. March 2026 begins on a Sunday and therefore fills the first cell itself.
        QCOMPARE(march.cells.size(), 42);
        QCOMPARE(march.cells.first().day, QStringLiteral("2026-03-01"));
        QCOMPARE(march.cells.first().spoken, ISODates::longDay(QStringLiteral("2026-03-01")));
        QVERIFY(std::all_of(march.cells.cbegin(), march.cells.cend(), [](const CalendarDay &d) { return d.open; }));
        const CalendarMonth april = tab.calendarMonth(QStringLiteral("2026-03-18"), 1);
        // April 1st 2026 is a Wednesday, so the Sunday-first grid begins with March 29th, 30th and
        // 31st and reaches the 1st at index 3.
        QCOMPARE(april.cells.first().day, QStringLiteral("2026-03-29"));
        QVERIFY(!april.cells.first().inMonth);
        QCOMPARE(april.cells.at(3).number, 1);
        QVERIFY(april.cells.at(3).inMonth);
        const auto todays = [&](const CalendarMonth &month) {
            QStringList marked;
            for (const CalendarDay &day : month.cells)
                if (day.today)
                    marked << day.day;
            return marked;
        };
        // Comparing with a list of one also proves that no second cell is marked as today.
        QCOMPARE(todays(tab.calendarMonth(QString(), 0)), QStringList{today});
        // The day picker's calendar starts at today's month and closes the past.
        GoalsArea *area = f.model->goalsArea();
        const CalendarMonth now = area->calendarMonth(0);
        QVERIFY(!now.canGoBack);
        QVERIFY(area->calendarMonth(1).canGoBack);
        QCOMPARE(todays(now), QStringList{today});
        // Days written as yyyy-MM-dd sort as text in the order of time, so comparing the strings
        // is enough.
        for (const CalendarDay &day : now.cells)
            QCOMPARE(day.open, day.day >= today);
        // An archived plan leaves the tab.
        f.model->goals()->mutate(
            [](GoalsPayload &payload) { payload.goals[0].goal.state = QStringLiteral("archived"); });
        QTRY_COMPARE(tab.cards()->indexOf(QStringLiteral("g-launch")), -1);
    }
};

VEZARU_TEST_MAIN(TestGoalsTabState)
#include "tst_goalstabstate.moc"

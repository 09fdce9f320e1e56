// Milestones of a tick (halfway, week done), the moments published from
// them on the person's clock, the minute ticker, and plan sections.
#include "TaskWait.h"
#include "TestMain.h"
#include "base/ClientClock.h"
#include "base/MinuteTick.h"
#include "goals/GoalMoment.h"
#include "home/PlanSections.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Wednesday 2026-03-04: its week runs Monday 03-02 to Sunday 03-08.
const QString wednesday = QStringLiteral("2026-03-04");

// A null who leaves the assignee unset, while an empty but non-null one sets an assignee with an
// empty name. The who() test relies on that difference for its "none" and "empty" rows.
GoalTask step(const QString &id, const QString &status, const QString &day = {}, const QString &who = {})
{
    GoalTask t;
    t.id = id;
    t.title = QStringLiteral("Step ") + id;
    t.status = status;
    t.day = day;
    if (!who.isNull())
        t.assignee = Assignee{who, {}};
    return t;
}

// n steps, the first `done` of them done, undated.
QList<GoalTask> steps(int n, int done)
{
    // Ids run from "0" to n - 1. Being undated, these steps belong to no week, so a change between
    // two such lists can reach halfway but cannot finish a week.
    QList<GoalTask> out;
    for (int i = 0; i < n; ++i)
        out.append(step(QString::number(i), i < done ? QStringLiteral("done") : QStringLiteral("open")));
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table for the slot it is named after.
class TestMilestones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Crossing means being under half before and at or over it after: 2 to 4 of 7 passes 3.5,
    // while 3 to 4 of 6 was already at half. A total of 5 gives no halfway although 3 is past 2.5;
    // a total of 6 does.
    void halfway_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("crossed");
        QTest::newRow("total 5") << 2 << 3 << 5 << false;
        QTest::newRow("2 to 3 of 6") << 2 << 3 << 6 << true;
        QTest::newRow("3 to 4 of 6") << 3 << 4 << 6 << false;
        QTest::newRow("2 to 4 of 7") << 2 << 4 << 7 << true;
        QTest::newRow("3 to 3 of 7") << 3 << 3 << 7 << false;
    }
    void halfway()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, total);
        QFETCH(bool, crossed);
        QCOMPARE(Milestones::crossedHalfway(before, after, total), crossed);
    }

    // Dropped and moved steps leave the count, and status is matched by exact case, so "Done" does
    // not count either. The order of the plan is kept, which puts "b" second.
    void countedSteps()
    {
        const QList<GoalTask> plan{step("a", "open"), step("b", "done"), step("c", "dropped"), step("d", "moved"),
                                   step("e", "Done")};
        const auto counted = Milestones::countedSteps(plan);
        QCOMPARE(counted.size(), 2);
        QCOMPARE(counted.at(1).id, QStringLiteral("b"));
    }

    // The extra column adds to the total but not to the done count: 3 of 5 with one extra is 3 of
    // 6 and reaches halfway, while 3 of 5 alone stays plain. Removing a tick gives no moment.
    void tickMoments_data()
    {
        QTest::addColumn<QList<GoalTask>>("before");
        QTest::addColumn<QList<GoalTask>>("after");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("moment");
        QTest::newRow("5 steps + answer reach halfway") << steps(5, 2) << steps(5, 3) << 1 << int(TickMoment::halfway);
        QTest::newRow("5 steps alone cannot") << steps(5, 2) << steps(5, 3) << 0 << int(TickMoment::plain);
        QTest::newRow("un-tick") << steps(6, 3) << steps(6, 2) << 0 << int(TickMoment::plain);

        // Three of these steps count, too few for halfway, so the week alone decides. The Monday
        // and Sunday steps are in it, the one on 03-01 belongs to the week before, and the dropped
        // one does not hold the week open.
        const QList<GoalTask> weekBefore{step("m", "done", "2026-03-02"), step("s", "open", "2026-03-08"),
                                         step("prev", "open", "2026-03-01"), step("x", "dropped", "2026-03-03")};
        QList<GoalTask> weekAfter = weekBefore;
        weekAfter[1].status = QStringLiteral("done");
        QTest::newRow("week done on its Sunday step") << weekBefore << weekAfter << 0 << int(TickMoment::weekDone);

        // The done count does rise here, from 2 to 3, but this week was complete before the tick,
        // so it is not announced again.
        QList<GoalTask> lastWeek = weekAfter;
        QList<GoalTask> lastWeekTicked = weekAfter;
        lastWeekTicked[2].status = QStringLiteral("done"); // the Sunday before: another week
        QTest::newRow("week already done") << lastWeek << lastWeekTicked << 0 << int(TickMoment::plain);
        QTest::newRow("done count unchanged, week complete") << weekAfter << weekAfter << 0 << int(TickMoment::plain);

        QList<GoalTask> both = steps(5, 2); // 3 of 6 after the tick, and the week done too
        // This is the one dated step, so ticking it completes the week and also makes the third
        // done of six. One tick yields one moment, and halfway takes precedence.
        both.append(step("w", "open", wednesday));
        QList<GoalTask> bothAfter = both;
        bothAfter.last().status = QStringLiteral("done");
        QTest::newRow("halfway wins over week") << both << bothAfter << 0 << int(TickMoment::halfway);
    }
    void tickMoments()
    {
        QFETCH(QList<GoalTask>, before);
        QFETCH(QList<GoalTask>, after);
        QFETCH(int, extra);
        QFETCH(int, moment);
        // The moment travels through the table as an int, so both sides are compared as ints.
        QCOMPARE(int(Milestones::tickMoment(before, after, wednesday, extra)), moment);
    }

    // A week needs at least one counted step of its own to be done: a done step on 03-10 falls in
    // the next week and does not help. In the last case Sunday still belongs to the week, and the
    // dropped step is passed over.
    void emptyWeekIsNeverDone()
    {
        QVERIFY(!Milestones::weekDone({}, wednesday));
        QVERIFY(!Milestones::weekDone({step("a", "done", "2026-03-10")}, wednesday));
        QVERIFY(Milestones::weekDone({step("a", "done", "2026-03-08"), step("b", "dropped", "2026-03-03")}, wednesday));
    }

    void tickLine()
    {
        QCOMPARE(Milestones::tickLine(3, 6, true), QStringLiteral("Done. 3 of 6. Halfway."));
        QCOMPARE(Milestones::tickLine(1, 7, false), QStringLiteral("Done. 1 of 7."));
    }

    void momentsOnThePersonsClock()
    {
        // 23:30 on Sunday in New York is Monday in UTC: the week is the person's.
        ManualClock clock(QDateTime(QDate(2026, 3, 9), QTime(3, 30), Qt::UTC));
        // The person's clock reads through the manual one, so the later setNow moves both. Keep
        // the manual clock declared first, so that it outlives this one.
        const ClientClock person(QTimeZone("America/New_York"), &clock);
        GoalMoments moments;
        QSignalSpy published(&moments, &GoalMoments::published);
        const QList<GoalTask> before{step("a", "done", "2026-03-02"), step("b", "open", "2026-03-08")};
        QList<GoalTask> after = before;
        after[1].status = QStringLiteral("done");
        // The default progress adds no extra, so the line counts the two steps and nothing else.
        const auto result = moments.afterTick(QStringLiteral("g-a"), before, after, GoalProgress(), person);
        QCOMPARE(result.moment, TickMoment::weekDone);
        QCOMPARE(result.line, QStringLiteral("Done. 2 of 2."));
        QCOMPARE(published.size(), 1);
        QCOMPARE(moments.latest()->kind, GoalMoment::Kind::weekDone);
        QCOMPARE(moments.latest()->goalId, QStringLiteral("g-a"));

        clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(5, 30), Qt::UTC)); // Monday there too: a new week
        // It is now 01:30 on Monday in New York. The same tick lands in a week without steps, so
        // nothing is published and the count stays at 1.
        moments.afterTick(QStringLiteral("g-a"), before, after, GoalProgress(), person);
        QCOMPARE(published.size(), 1);

        // An open state counts as one extra answer. The five steps with three done therefore read
        // as 3 of 6, which is exactly half.
        GoalProgress open = GoalProgress::fromCounts(2, 5);
        open.state = QStringLiteral("open");
        QCOMPARE(GoalMoments::extra(open), 1);
        const auto halfway = moments.afterTick(QStringLiteral("g-b"), steps(5, 2), steps(5, 3), open, person);
        QCOMPARE(halfway.line, QStringLiteral("Done. 3 of 6. Halfway."));
        QCOMPARE(moments.latest()->kind, GoalMoment::Kind::halfway);

        const QUuid last = moments.latest()->id;
        moments.renamed(QStringLiteral("g-b"));
        QCOMPARE(moments.latest()->kind, GoalMoment::Kind::renamed);
        QVERIFY(moments.latest()->id != last); // alike moments are distinct events
        QCOMPARE(published.size(), 3);
    }

    // The wait runs to the next whole minute plus 0.2 s, so a wake-up lands just after the turn.
    // At 59.9 s past, 0.1 s is left and the delay is 0.3; on the whole minute it is a full 60.2.
    void minuteDelay_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<double>("delay");
        QTest::newRow("whole minute") << 1'765'000'020.0 << 60.2;
        QTest::newRow("59.9 past") << 1'765'000'019.9 << 0.3;
        QTest::newRow("10 past") << 1'765'000'030.0 << 50.2;
    }
    void minuteDelay()
    {
        QFETCH(double, at);
        QFETCH(double, delay);
        // A tolerance is needed because doubles of this size are about 2.4e-7 apart, so the
        // fraction of a second cannot be held exactly.
        QVERIFY(qAbs(MinuteTick::delay(at) - delay) < 1e-6);
    }

    // From 10 s past, the first wait is 50.2 s: nothing has fired after 50.1, and one tick has
    // after 50.3. The count of 1 also shows that the second start() did not add another ticker.
    void tickerFiresOnTheMinute()
    {
        ManualClock clock(QDateTime::fromSecsSinceEpoch(1'765'000'030, Qt::UTC)); // 10 s past a minute
        MinuteTicker ticker(&clock);
        QSignalSpy ticks(&ticker, &MinuteTicker::ticked);
        ticker.start();
        ticker.start(); // once only
        advanceSettled(clock, 50.1);
        QCOMPARE(ticks.size(), 0);
        advanceSettled(clock, 0.2);
        QCOMPARE(ticks.size(), 1);
        // The signal carries the time of the minute, with no trace of the 0.2 s margin.
        QCOMPARE(ticks.at(0).at(0).toDateTime().time().second(), 0);
        advanceSettled(clock, 60, 0.5);
        QCOMPARE(ticks.size(), 2);
        ticker.stop();
        advanceSettled(clock, 120, 1);
        QCOMPARE(ticks.size(), 2);
        // Stopping also ends the wait under way, so no sleep is left on the clock, and a later
        // start() works again.
        QCOMPARE(clock.pendingSleeps(), 0);
        ticker.start();
        advanceSettled(clock, 61, 0.5);
        QCOMPARE(ticks.size(), 3);
    }

    // Rows are grouped by year and month and ordered by day. m2 and m3 share a day and keep their
    // plan order, ahead of m1 on the 20th. A day that carries a time is not read as a date, so t1
    // joins the undated steps in the last section.
    void sections()
    {
        const QList<GoalTask> plan{
            step("m1", "open", "2026-03-20"), step("j1", "done", "2026-01-05"),
            step("m2", "open", "2026-03-02"), step("m3", "open", "2026-03-02"),
            step("u1", "open", QString()),    step("t1", "done", "2026-03-02T09:00:00Z"),
            step("y", "open", "2027-01-01"),
        };
        const auto sections = PlanSections::sections(plan, QStringLiteral("Ada"), QStringLiteral("Ada Lovelace"));
        QCOMPARE(sections.size(), 4);
        QCOMPARE(sections.at(0).title, QStringLiteral("January"));
        QCOMPARE(sections.at(1).title, QStringLiteral("March"));
        QStringList march;
        for (const auto &row : sections.at(1).rows)
            march.append(row.id);
        QCOMPARE(march, (QStringList{"m2", "m3", "m1"}));
        QCOMPARE(sections.at(2).title, QStringLiteral("January")); // another year, its own section
        QCOMPARE(sections.at(3).title, QStringLiteral("No day yet"));
        QCOMPARE(sections.at(3).rows.size(), 2);
        QCOMPARE(sections.at(3).rows.at(0).when, QString()); // open, undated
        QCOMPARE(sections.at(3).rows.at(1).when, QStringLiteral("Done")); // done, carries a time
        QCOMPARE(sections.at(0).rows.at(0).when, QStringLiteral("Done"));
        QCOMPARE(sections.at(1).rows.at(0).when, QStringLiteral("Mon, Mar 2"));
        QVERIFY(PlanSections::sections({}, {}, {}).isEmpty());
        // An undated step alone gives just the one section, and its status, not a date, fills the
        // when text.
        const auto loose = PlanSections::sections({step("u", "not_needed")}, {}, {});
        QCOMPARE(loose.size(), 1);
        QCOMPARE(loose.first().rows.first().when, QStringLiteral("Not needed"));
    }

    // A step is "yours" when it has no assignee, an empty one, the person's full name, or a first
    // word equal to their first name, all ignoring case. Others get capital initials of the first
    // two words, so three words give MD and not MS. Words split at spaces only: "Jo\tAnn" is one
    // word, hence JL. Spaces alone are neither yours nor initials.
    void who_data()
    {
        QTest::addColumn<QString>("assignee"); // null: none
        QTest::addColumn<QString>("who");
        QTest::newRow("none") << QString() << "yours";
        QTest::newRow("empty") << ""
                               << "yours";
        QTest::newRow("first name other case") << "ADA Byron"
                                               << "yours";
        QTest::newRow("full name") << "ada lovelace"
                                   << "yours";
        QTest::newRow("three words") << "marcus de silva"
                                     << "MD";
        QTest::newRow("one char") << "z"
                                  << "Z";
        QTest::newRow("only spaces") << "   "
                                     << "";
        QTest::newRow("tab does not split") << "Jo\tAnn Lee"
                                            << "JL";
    }
    void who()
    {
        QFETCH(QString, assignee);
        QFETCH(QString, who);
        const GoalTask t = step("a", "open", {}, assignee);
        QCOMPARE(PlanSections::who(t, QStringLiteral("Ada"), QStringLiteral("Ada Lovelace")), who);
    }

    // "step" turns singular for a total of 1, and a dropped step leaves a total of 0 with the
    // plural.
    void summaryAndMonths()
    {
        QCOMPARE(PlanSections::summary({step("a", "done")}),
                 QStringLiteral("1 of 1 step done. Months and weeks, in order."));
        QCOMPARE(PlanSections::summary({step("a", "dropped")}),
                 QStringLiteral("0 of 0 steps done. Months and weeks, in order."));
        QCOMPARE(PlanSections::monthTitle(QStringLiteral("2026-12")), QStringLiteral("December"));
        // Text that is not a year and a month from 01 to 12 comes back unchanged instead of as an
        // empty title.
        QCOMPARE(PlanSections::monthTitle(QStringLiteral("2026-13")), QStringLiteral("2026-13"));
        QCOMPARE(PlanSections::monthTitle(QStringLiteral("2026")), QStringLiteral("2026"));
    }
};

VEZARU_TEST_MAIN(TestMilestones)
#include "tst_milestones.moc"

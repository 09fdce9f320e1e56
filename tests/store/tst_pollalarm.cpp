/*
 * Drives PollAlarm on a ManualClock, so waits of many seconds run without real time passing and
 * their end can be compared to the millisecond. A test starts the timedWait coroutine, sets rings,
 * moves time with advanceSettled and takes the instant of return from awaitTask. Rings go in as
 * delays in seconds, while rings() lists them as sorted absolute milliseconds. The clock is
 * declared before the alarm, which is given a pointer to it and so has to go first.
 */
#include "TaskWait.h"
#include "TestMain.h"
#include "base/CancelToken.h"
#include "base/Clock.h"
#include "store/PollAlarm.h"

#include <QTest>

#include <memory>

namespace {
// Waits once and reports the monotonic instant at which the wait returned.
QCoro::Task<qint64> timedWait(PollAlarm *alarm, ManualClock *clock, double seconds, std::optional<qint64> since,
                              CancelToken cancel)
{
    // Past this line only the clock is touched, so the alarm may be destroyed while the coroutine
    // is suspended here; the clock has to outlive the task.
    co_await alarm->wait(seconds, since, cancel);
    co_return clock->elapsedMs();
}
} // namespace

class TestPollAlarm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sleepsTheFullDelayWithoutRings()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        auto waiting = timedWait(&alarm, &clock, 15, std::nullopt, CancelToken());
        // 14.9 s and then 0.1 s bracket the deadline: still napping at 14900 ms, done at 15000 ms.
        advanceSettled(clock, 14.9);
        QVERIFY(!waiting.isReady());
        QVERIFY(alarm.napping());
        advanceSettled(clock, 0.1);
        QCOMPARE(awaitTask(waiting), qint64(15000));
        QVERIFY(!alarm.napping());
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void ringDuringTheWaitEndsItEarly()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        auto waiting = timedWait(&alarm, &clock, 15, std::nullopt, CancelToken());
        advanceSettled(clock, 1);
        alarm.ring(2.5);
        // The ring was set at 1000 ms for 2.5 s later, so it is due at 3500 ms; this stops at 3450
        // ms, just short of it.
        advanceSettled(clock, 2.45);
        QVERIFY(!waiting.isReady());
        advanceSettled(clock, 0.05);
        QCOMPARE(awaitTask(waiting), qint64(3500));
        QVERIFY(alarm.rings().empty());
        // The nap the ring interrupted does not linger on the clock.
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void dueRingMakesTheWaitReturnAtOnce()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        alarm.ring(0);
        auto waiting = timedWait(&alarm, &clock, 15, std::nullopt, CancelToken());
        QCOMPARE(awaitTask(waiting), qint64(0));
        QVERIFY(alarm.rings().empty());
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void ringsServedBeforeTheStartAreDropped()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        alarm.ring(0.5);
        advanceSettled(clock, 1); // the ring falls due while the loop refreshes
        // The ring fell due at 500 ms and this start is 1000 ms, so the wait drops it. The wait
        // itself begins at 3000 ms and runs its full 15 s to 18000 ms.
        const qint64 started = alarm.now();
        advanceSettled(clock, 2); // the refresh takes a while
        auto waiting = timedWait(&alarm, &clock, 15, started, CancelToken());
        advanceSettled(clock, 14.95);
        QVERIFY(!waiting.isReady());
        advanceSettled(clock, 0.05);
        QCOMPARE(awaitTask(waiting), qint64(18000));
    }

    void ringDuringTheRefreshIsNotLost()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        const qint64 started = alarm.now();
        advanceSettled(clock, 1);
        alarm.ring(0.5); // set while refreshing, after the pass started
        advanceSettled(clock, 1);
        // The ring is due at 1500 ms, after the start at 0, so it still counts when the wait
        // begins at 2000 ms and ends it at once.
        auto waiting = timedWait(&alarm, &clock, 15, started, CancelToken());
        QCOMPARE(awaitTask(waiting), qint64(2000));
        QVERIFY(alarm.rings().empty());
    }

    void laterRingWaitsForTheNextWait()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        auto first = timedWait(&alarm, &clock, 15, std::nullopt, CancelToken());
        alarm.ring(2.5);
        alarm.ring(10);
        advanceSettled(clock, 3);
        QCOMPARE(awaitTask(first), qint64(2500));
        QCOMPARE(alarm.rings().size(), size_t(1));
        // Begins at 3000 ms with a deadline of 18000 ms; the ring kept from before, due at 10000
        // ms, comes first.
        auto second = timedWait(&alarm, &clock, 15, alarm.now(), CancelToken());
        advanceSettled(clock, 8);
        QCOMPARE(awaitTask(second), qint64(10000));
        QVERIFY(alarm.rings().empty());
    }

    void ringPastTheDeadlineDoesNotExtendIt()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        auto waiting = timedWait(&alarm, &clock, 5, std::nullopt, CancelToken());
        alarm.ring(8);
        advanceSettled(clock, 5);
        QCOMPARE(awaitTask(waiting), qint64(5000));
        // A ring beyond the deadline of 5000 ms is neither served nor dropped; it stays for a
        // later wait.
        QCOMPARE(alarm.rings(), std::vector<qint64>{8000});
    }

    void simultaneousRingsWakeOneWait()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        alarm.ring(2);
        alarm.ring(2);
        alarm.ring(1);
        // Equal rings are both kept and the list is sorted whatever the order of the calls. All
        // three are due by 3000 ms, and a single wait uses them up.
        QCOMPARE(alarm.rings(), (std::vector<qint64>{1000, 2000, 2000}));
        advanceSettled(clock, 3);
        auto waiting = timedWait(&alarm, &clock, 15, std::nullopt, CancelToken());
        QCOMPARE(awaitTask(waiting), qint64(3000));
        QVERIFY(alarm.rings().empty());
    }

    void cancellingEndsTheWaitAndItsNap()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        CancelToken cancel;
        alarm.ring(30);
        auto waiting = timedWait(&alarm, &clock, 15, std::nullopt, cancel);
        advanceSettled(clock, 1);
        // One nap, not one for the deadline and another for the ring at 30000 ms.
        QCOMPARE(clock.pendingSleeps(), 1);
        cancel.cancel();
        QCOMPARE(awaitTask(waiting), qint64(1000));
        QCOMPARE(clock.pendingSleeps(), 0);
        QVERIFY(!alarm.napping());
        QCOMPARE(alarm.rings(), std::vector<qint64>{30000}); // not yet due: kept

        // An already cancelled loop does not sleep at all.
        auto again = timedWait(&alarm, &clock, 15, std::nullopt, cancel);
        QCOMPARE(awaitTask(again), qint64(1000));
    }

    void zeroOrNegativeDelayReturnsAtOnce_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -3.0;
    }
    void zeroOrNegativeDelayReturnsAtOnce()
    {
        QFETCH(double, seconds);
        ManualClock clock;
        PollAlarm alarm(&clock);
        advanceSettled(clock, 1);
        // A ring already due is taken even when the delay leaves no time to sleep.
        alarm.ring(-0.5);
        auto waiting = timedWait(&alarm, &clock, seconds, std::nullopt, CancelToken());
        QCOMPARE(awaitTask(waiting), qint64(1000));
        QVERIFY(alarm.rings().empty());
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void destroyingTheAlarmEndsItsWait()
    {
        ManualClock clock;
        auto alarm = std::make_unique<PollAlarm>(&clock);
        auto waiting = timedWait(alarm.get(), &clock, 60, std::nullopt, CancelToken());
        advanceSettled(clock, 1);
        // The wait had 59 s to go; destruction resumes it at 1000 ms and takes its nap off the
        // clock.
        alarm.reset();
        QCOMPARE(awaitTask(waiting), qint64(1000));
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    // The wall clock jumping (a time change) does not move the deadline.
    void wallClockChangesDoNotMatter()
    {
        ManualClock clock;
        PollAlarm alarm(&clock);
        auto waiting = timedWait(&alarm, &clock, 10, std::nullopt, CancelToken());
        // Moves the wall time back a day while the elapsed time stays, and the deadline follows
        // the latter.
        clock.setNow(clock.now().addDays(-1));
        advanceSettled(clock, 9.95);
        QVERIFY(!waiting.isReady());
        advanceSettled(clock, 0.05);
        QCOMPARE(awaitTask(waiting), qint64(10000));
    }
};

// The class has Q_OBJECT in a source file, so its moc output must be included below the class
// definition.
VEZARU_TEST_MAIN(TestPollAlarm)
#include "tst_pollalarm.moc"

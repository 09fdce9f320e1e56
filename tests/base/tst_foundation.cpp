/*
 * Checks log redaction, the one-value awaitable, cancellation and two clocks. Small coroutines
 * turn an awaitable into a task, so a test can start it, look at its state while it waits, then
 * fire the event that ends it and read the result with awaitTask. With ManualClock time moves
 * through advance, which keeps those sleeps free of real waiting; the last test runs the system
 * clock.
 */
#include "TaskWait.h"
#include "TestMain.h"
#include "base/CancelToken.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/OneShot.h"

#include <QCoroTask>
#include <QTest>

namespace {
// Returns what the sleep returns: true when the time ran out, false when the token was cancelled.
// A QCoro task runs at once up to its first suspension, so the sleep is already registered when
// this call returns.
QCoro::Task<bool> awaitSleep(Clock *clock, double seconds, CancelToken cancel)
{
    co_return co_await clock->sleep(seconds, cancel);
}

// The shot is taken by value, so the coroutine frame keeps its own handle; a value set on the
// caller's object still has to reach it.
QCoro::Task<int> awaitShot(OneShot<int> shot)
{
    co_return co_await shot;
}

} // namespace

class TestFoundation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void redaction_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("secret");
        QTest::newRow("bearer header") << "Authorization: Bearer d1.abc.def.ghi"
                                       << "abc.def";
        QTest::newRow("bearer lowercase") << "sent bearer sekrit123 now"
                                          << "sekrit123";
        QTest::newRow("person token") << "stored p1.Zm9vYmFy for later"
                                      << "Zm9vYmFy";
        QTest::newRow("seat token bare") << "token d1.cl.dev.x9 ok"
                                         << "cl.dev.x9";
        QTest::newRow("json password") << R"({"email":"a@b.c","password":"hunter2"})"
                                       << "hunter2";
        QTest::newRow("query code") << "vezaru://signin?state=s1&code=XYZ123"
                                    << "XYZ123";
        QTest::newRow("query k") << "vezaru://signin?k=link-secret"
                                 << "link-secret";
        QTest::newRow("verifier") << "code_verifier=abcdefverifier"
                                  << "abcdefverifier";
    }
    void redaction()
    {
        QFETCH(QString, message);
        QFETCH(QString, secret);
        const QString out = Log::redact(message);
        QVERIFY2(!out.contains(secret), qPrintable(out));
    }
    void redactionKeepsPlainText()
    {
        const QString plain = QStringLiteral("refreshed approvals in 120 ms (3 items)");
        QCOMPARE(Log::redact(plain), plain);
    }

    void oneShotResolvesEveryWaiterOnce()
    {
        OneShot<int> shot;
        auto a = awaitShot(shot);
        auto b = awaitShot(shot);
        QVERIFY(!a.isReady());
        QVERIFY(shot.set(7));
        QVERIFY(!shot.set(8)); // the first value stays
        QCOMPARE(awaitTask(a), 7);
        QCOMPARE(awaitTask(b), 7);
        // A waiter that starts after set gets the stored 7 instead of waiting for another call.
        auto late = awaitShot(shot);
        QCOMPARE(awaitTask(late), 7);
    }

    void manualClockEndsSleepsInDeadlineOrder()
    {
        ManualClock clock;
        const QDateTime start = clock.now();
        auto later = awaitSleep(&clock, 10, CancelToken());
        auto sooner = awaitSleep(&clock, 2, CancelToken());
        QCOMPARE(clock.pendingSleeps(), 2);
        // At 5 s the 2 s sleep is due and the 10 s one is not, though the longer one was started
        // first.
        clock.advance(5);
        QCOMPARE(awaitTask(sooner), true);
        QVERIFY(!later.isReady());
        clock.advance(5);
        QCOMPARE(awaitTask(later), true);
        QCOMPARE(clock.now(), start.addSecs(10));
        QCOMPARE(clock.elapsedMs(), qint64(10000));
    }

    void cancelEndsSleep()
    {
        ManualClock clock;
        CancelToken cancel;
        auto sleeping = awaitSleep(&clock, 60, cancel);
        cancel.cancel();
        QCOMPARE(awaitTask(sleeping), false);
        QCOMPARE(clock.pendingSleeps(), 0);
        // Already cancelled: ends at once.
        auto again = awaitSleep(&clock, 60, cancel);
        QCOMPARE(awaitTask(again), false);
    }

    void systemClockSleepsAndCancels()
    {
        CancelToken cancel;
        auto quick = awaitSleep(Clock::system(), 0.01, CancelToken());
        QCOMPARE(awaitTask(quick), true);
        auto slow = awaitSleep(Clock::system(), 3600, cancel);
        // Queued with a zero timer, the cancel runs from the event loop while awaitTask waits, so
        // the hour-long sleep ends early.
        QTimer::singleShot(0, [cancel] { cancel.cancel(); });
        QCOMPARE(awaitTask(slow), false);
        QVERIFY(Clock::system()->elapsedMs() > 0);
    }
};

VEZARU_TEST_MAIN(TestFoundation)
#include "tst_foundation.moc"

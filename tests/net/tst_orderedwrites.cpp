/*
 * Checks a queue that runs asynchronous writes one at a time per key while different keys go on
 * side by side. The harness queues jobs that log their start and then wait at a gate; a test opens
 * the gates by hand and turns the event loop so that the coroutines can move on. What happened is
 * read from the shared log and from landing(), which is 0 for an unfinished write and otherwise
 * its place among the finished ones.
 */
#include "TaskWait.h"
#include "TestMain.h"
#include "net/OrderedWrites.h"

#include <QTest>

#include <memory>

namespace {

// A job the test finishes by hand, recording when it started.
struct Job
{
    QString name;
    // Setting the gate ends the job with that value. It may be set before the job starts, and the
    // job then finishes as soon as its turn comes.
    OneShot<int> gate;
    bool started = false;
};

struct Log
{
    QStringList started;
};

// The pointers are taken by value so that the coroutine's frame owns a share: job and log stay
// alive while it is suspended, even after the test has let go of them.
QCoro::Task<int> runJob(std::shared_ptr<Job> job, std::shared_ptr<Log> log)
{
    job->started = true;
    log->started.append(job->name);
    co_return co_await job->gate;
}

struct Harness
{
    OrderedWrites<int> writes;
    std::shared_ptr<Log> log = std::make_shared<Log>();

    std::pair<OrderedWrites<int>::Write, std::shared_ptr<Job>> enqueue(const QString &key, const QString &name)
    {
        auto job = std::make_shared<Job>();
        job->name = name;
        // The local copy lets the lambda capture the pointer instead of this, so a job does not
        // depend on the harness still being there.
        auto log = this->log;
        auto write = writes.enqueue(key, [job, log] { return runJob(job, log); });
        return {write, job};
    }
};

void spin()
{
    // One round may post events that only a later round delivers, so a single pass could stop
    // halfway through a chain of resumed coroutines.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QCoro::Task<int> awaitResult(OneShot<int> result)
{
    co_return co_await result;
}

// The counter goes up only after idle() has let the coroutine continue, so it tells how many waits
// are over.
QCoro::Task<void> awaitIdle(const OrderedWrites<int> *writes, std::shared_ptr<int> woken)
{
    co_await writes->idle();
    ++*woken;
}

class TestOrderedWrites : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstWriteStartsAfterEnqueueReturns()
    {
        Harness h;
        auto [write, job] = h.enqueue(QStringLiteral("g|t"), QStringLiteral("a"));
        QCOMPARE(write.serial, qint64(1));
        QCOMPARE(write.key, QStringLiteral("g|t"));
        QVERIFY(!job->started); // never inside enqueue()
        QVERIFY(!h.writes.isIdle());
        spin();
        QVERIFY(job->started);
        job->gate.set(7);
        QCOMPARE(awaitTask(awaitResult(write.result)), 7);
        QVERIFY(h.writes.isIdle());
        QCOMPARE(h.writes.landing(write), qint64(1));
    }

    void oneKeyRunsStrictlyInOrder()
    {
        Harness h;
        const QString key = QStringLiteral("g|t");
        auto [w1, j1] = h.enqueue(key, QStringLiteral("1"));
        auto [w2, j2] = h.enqueue(key, QStringLiteral("2"));
        auto [w3, j3] = h.enqueue(key, QStringLiteral("3"));
        QVERIFY(!h.writes.isNewest(w1));
        QVERIFY(!h.writes.isNewest(w2));
        QVERIFY(h.writes.isNewest(w3));
        spin();
        QCOMPARE(h.log->started, QStringList{QStringLiteral("1")});
        // Finishing the third first does not let it land before the others.
        j3->gate.set(3);
        spin();
        QCOMPARE(h.writes.landing(w3), qint64(0));
        j1->gate.set(1);
        spin();
        QCOMPARE(h.writes.landing(w1), qint64(1));
        QCOMPARE(h.log->started, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // The key keeps its tail while writes 2 and 3 are unfinished, and loses it below once both
        // have landed.
        QVERIFY(h.writes.hasTail(key));
        j2->gate.set(2);
        spin();
        QCOMPARE(h.writes.landing(w2), qint64(2));
        // Its gate was opened before it started, so finishing the second write carries the third
        // through in the same spin.
        QCOMPARE(h.writes.landing(w3), qint64(3));
        QVERIFY(!h.writes.hasTail(key));
        QVERIFY(h.writes.isNewest(w3)); // the newest serial stays recorded
        QVERIFY(h.writes.isIdle());
        QCOMPARE(h.writes.landed(), qint64(3));
    }

    void otherKeysDoNotWait()
    {
        Harness h;
        auto [a1, ja1] = h.enqueue(QStringLiteral("a"), QStringLiteral("a1"));
        auto [a2, ja2] = h.enqueue(QStringLiteral("a"), QStringLiteral("a2"));
        auto [b1, jb1] = h.enqueue(QStringLiteral("b"), QStringLiteral("b1"));
        spin();
        QCOMPARE(h.log->started, (QStringList{QStringLiteral("a1"), QStringLiteral("b1")}));
        jb1->gate.set(0);
        spin();
        // Landings are numbered across keys: b1 finishes first and gets 1, so a1 and a2 get 2 and
        // 3.
        QCOMPARE(h.writes.landing(b1), qint64(1));
        // a1 has started and a2 still waits behind it, so the count of 2 includes queued writes.
        QCOMPARE(h.writes.running(), qint64(2));
        ja1->gate.set(0);
        ja2->gate.set(0);
        spin();
        QCOMPARE(h.writes.landing(a1), qint64(2));
        QCOMPARE(h.writes.landing(a2), qint64(3));
    }

    void idleWaitsForTheLastLanding()
    {
        Harness h;
        auto woken = std::make_shared<int>(0);
        auto atOnce = awaitIdle(&h.writes, woken);
        // With nothing queued the wait ends without a turn of the event loop, which takes woken to
        // 1.
        QVERIFY(atOnce.isReady());

        auto [w1, j1] = h.enqueue(QStringLiteral("a"), QStringLiteral("1"));
        auto [w2, j2] = h.enqueue(QStringLiteral("b"), QStringLiteral("2"));
        auto waiting = awaitIdle(&h.writes, woken);
        spin();
        j1->gate.set(0);
        spin();
        QCOMPARE(*woken, 1); // only the immediate one
        j2->gate.set(0);
        awaitTask(waiting);
        QCOMPARE(*woken, 2);
    }

    void writesRunOnAfterTheObjectGoes()
    {
        auto log = std::make_shared<Log>();
        auto job = std::make_shared<Job>();
        job->name = QStringLiteral("late");
        OneShot<int> result;
        {
            OrderedWrites<int> writes;
            // The queue is gone before the event loop turns, so the job both starts and finishes
            // without it; only the result handle is kept.
            result = writes.enqueue(QStringLiteral("k"), [job, log] { return runJob(job, log); }).result;
        }
        spin();
        QVERIFY(job->started);
        job->gate.set(5);
        QCOMPARE(awaitTask(awaitResult(result)), 5);
    }
};

} // namespace

VEZARU_TEST_MAIN(TestOrderedWrites)
#include "tst_orderedwrites.moc"

#pragma once
#include "base/Clock.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

// Test-only: runs the event loop until the task is done and returns its result.
// A task that never finishes fails the test run loudly instead of hanging it.
template <typename T> T awaitTask(QCoro::Task<T> &task, int timeoutMs = 5000)
{
    // Block in the event loop until something happens, rather than polling in
    // 10 ms naps; the ticking timer only bounds how late the deadline is noticed.
    QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(20);
    while (!task.isReady()) {
        if (deadline.hasExpired())
            qFatal("a coroutine did not finish within %d ms", timeoutMs);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if constexpr (std::is_void_v<T>)
        QCoro::waitFor(task);
    else
        return QCoro::waitFor(task);
}

template <typename T> T awaitTask(QCoro::Task<T> &&task, int timeoutMs = 5000)
{
    return awaitTask(task, timeoutMs);
}

// Test-only: runs the event loop until `done` holds, waking on each event (an
// answer of a local server, a posted call) rather than napping; false when it
// still does not hold after `timeoutMs`.
template <typename Test> bool settleUntil(Test done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer tick; // bounds how late the deadline is noticed
    tick.start(20);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Advances a manual clock in steps, letting woken coroutines run between them,
// so loops that sleep again after waking see every deadline they set.
inline void advanceSettled(ManualClock &clock, double seconds, double step = 0.05)
{
    double left = seconds;
    QCoreApplication::processEvents();
    while (left > 1e-9) {
        const double move = std::min(step, left);
        clock.advance(move);
        left -= move;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

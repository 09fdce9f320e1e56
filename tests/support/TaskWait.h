#pragma once
#include "Clock.h"

#include <QCoroTask>
#include <QTest>

// Test-only: runs the event loop until the task is done and returns its result.
// A task that never finishes fails the test run loudly instead of hanging it.
template <typename T>
T awaitTask(QCoro::Task<T> &task, int timeoutMs = 5000)
{
    if (!QTest::qWaitFor([&] { return task.isReady(); }, timeoutMs))
        qFatal("a coroutine did not finish within %d ms", timeoutMs);
    if constexpr (std::is_void_v<T>)
        QCoro::waitFor(task);
    else
        return QCoro::waitFor(task);
}

template <typename T>
T awaitTask(QCoro::Task<T> &&task, int timeoutMs = 5000)
{
    return awaitTask(task, timeoutMs);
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

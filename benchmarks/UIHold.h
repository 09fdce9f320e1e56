#pragma once
// How long the UI thread is held: a zero-delay timer runs on every pass of the
// main thread's event loop, and the longest gap between two of its runs is the
// longest stretch in which nothing else on that thread could run. The gap is
// taken twice: on the wall clock, and in the thread's own CPU time, which
// leaves out the time the system gave the CPU to other work (on a shared or
// virtual machine that alone can exceed the goal).
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <ctime>

class UIHold
{
public:
    UIHold()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            m_longest = std::max(m_longest, now - m_last);
            m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
        });
        m_clock.start();
        m_timer.start();
    }
    // Starts a new measure; the gap in progress does not count.
    void reset()
    {
        m_last = m_clock.nsecsElapsed();
        m_lastCpu = threadCpuNs();
        m_longest = m_longestCpu = 0;
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    double longestCpuMs() const { return double(m_longestCpu) / 1e6; }

private:
    static qint64 threadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longest = 0;
    qint64 m_longestCpu = 0;
};

#pragma once
// How long the UI thread is held: a zero-delay timer runs on every pass of the
// main thread's event loop, and the longest gap between two of its runs is the
// longest stretch in which nothing else on that thread could run.
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

class UIHold
{
public:
    UIHold()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    // Starts a new measure; the gap in progress does not count.
    void reset()
    {
        m_last = m_clock.nsecsElapsed();
        m_longest = 0;
    }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

/*
 * Sleeps on the given clock until just after each whole minute, then emits that clock's time,
 * until stopped. Starting and stopping both raise the generation, so a loop left over from an
 * earlier run ends at its next check.
 */
#include "base/MinuteTick.h"

#include <cmath>

namespace MinuteTick {

double delay(double t)
{
    // At t = 125 this is 120 - 125 + 60 + 0.2 = 55.2 seconds, so the tick lands at 180.2.
    return std::floor(t / 60.0) * 60.0 - t + 60.0 + settle;
}

double delay(const QDateTime &now)
{
    return delay(double(now.toMSecsSinceEpoch()) / 1000.0);
}

} // namespace MinuteTick

MinuteTicker::MinuteTicker(Clock *clock, QObject *parent)
    : QObject(parent), m_clock(clock ? clock : Clock::system()), m_cancel(CancelToken::none())
{ }

MinuteTicker::~MinuteTicker()
{
    m_cancel.cancel();
}

void MinuteTicker::start()
{
    if (m_running)
        return;
    m_running = true;
    m_cancel = CancelToken();
    run(QPointer<MinuteTicker>(this), m_clock, m_cancel, ++m_generation);
    Q_EMIT runningChanged();
}

void MinuteTicker::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_cancel.cancel();
    ++m_generation;
    Q_EMIT runningChanged();
}

QCoro::Task<> MinuteTicker::run(QPointer<MinuteTicker> self, Clock *clock, CancelToken cancel, int generation)
{
    while (self && self->m_generation == generation) {
        const bool slept = co_await clock->sleep(MinuteTick::delay(clock->now()), cancel);
        // The ticker may have been destroyed or restarted during the sleep.
        if (!slept || !self || self->m_generation != generation)
            co_return;
        Q_EMIT self->ticked(clock->now());
    }
}

/*
 * Runs one timed wait at a time as a coroutine, with a cancel token of its own for each start. The
 * stored token doubles as the running flag, so it is set on start and cleared on cancel or
 * completion.
 */
#include "Controls/MomentWait.h"

#include "Controls/Celebrations.h"
#include "base/Clock.h"

#include <algorithm>
#include <cmath>

MomentWait::MomentWait(QObject *parent) : QObject(parent)
{ }

MomentWait::~MomentWait()
{
    if (m_task)
        m_task->cancel();
}

QObject *MomentWait::clock() const
{
    return m_clock.data();
}

void MomentWait::setClock(QObject *clock)
{
    auto *given = qobject_cast<Clock *>(clock);
    if (m_clock == given)
        return;
    m_clock = given;
    Q_EMIT clockChanged();
}

void MomentWait::start(double seconds)
{
    // A restart goes from running to running, so it signals no change.
    const bool wasRunning = running();
    if (m_task)
        m_task->cancel();
    const CancelToken token;
    m_task = token;
    if (!wasRunning)
        Q_EMIT runningChanged();
    // A length that is not a number waits not at all; none waits past an hour.
    const double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 0.0;
    wait(this, m_clock ? m_clock.data() : Celebrations::clock(), length, token);
}

void MomentWait::cancel()
{
    if (!m_task)
        return;
    m_task->cancel();
    m_task.reset();
    Q_EMIT runningChanged();
}

// Static with weak pointers, because the owner or clock may be destroyed while the coroutine is
// suspended.
QCoro::Task<> MomentWait::wait(QPointer<MomentWait> self, QPointer<Clock> clock, double seconds, CancelToken token)
{
    if (!clock)
        co_return;
    const bool slept = co_await clock->sleep(seconds, token);
    // A cancelled wait must stop here, since the stored token may already belong to a newer wait.
    if (!slept || token.isCancelled() || !self)
        co_return;
    // Cleared before the signals, so a handler of either sees the wait as over.
    self->m_task.reset();
    Q_EMIT self->runningChanged();
    Q_EMIT self->finished();
}

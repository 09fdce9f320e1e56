/*
 * Sleeps until the earlier of a deadline and the first pending ring, in milliseconds of the clock.
 * ring() and the destructor cut a sleep short through the token in m_nap, and wait() then loops to
 * pick its target anew or ends if the alarm is gone.
 */
#include "store/PollAlarm.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
qint64 msFromSeconds(double seconds)
{
    // Positive infinity becomes 2147483647 ms, about 24.8 days; NaN and negative infinity become
    // 0.
    if (!std::isfinite(seconds))
        return seconds > 0 ? std::numeric_limits<qint32>::max() : 0;
    return qint64(std::llround(std::clamp(seconds, -1e9, 1e9) * 1000));
}
} // namespace

PollAlarm::PollAlarm(Clock *clock, QObject *parent) : QObject(parent), m_clock(clock ? clock : Clock::system())
{ }

PollAlarm::~PollAlarm()
{
    // A wait still sleeping wakes up and finds its alarm gone.
    if (m_nap)
        m_nap->cancel();
}

void PollAlarm::ring(double seconds)
{
    const qint64 at = now() + msFromSeconds(seconds);
    // Inserting in sorted place keeps the earliest ring in front, where wait() looks.
    m_rings.insert(std::upper_bound(m_rings.begin(), m_rings.end(), at), at);
    // The sleeping wait wakes and picks its target again.
    if (m_nap)
        m_nap->cancel();
}

void PollAlarm::dropRingsUpTo(qint64 instant)
{
    m_rings.erase(m_rings.begin(), std::upper_bound(m_rings.begin(), m_rings.end(), instant));
}

QCoro::Task<void> PollAlarm::wait(double seconds, std::optional<qint64> since, CancelToken cancel)
{
    QPointer<PollAlarm> self(this);
    if (since)
        dropRingsUpTo(*since);
    const qint64 deadline = now() + msFromSeconds(seconds);

    while (!cancel.isCancelled()) {
        const qint64 target = !m_rings.empty() && m_rings.front() < deadline ? m_rings.front() : deadline;
        const qint64 current = now();
        if (current >= target)
            break;

        // A token of its own lets a ring end this sleep without cancelling the caller's token.
        CancelToken nap;
        m_nap = nap;
        const auto link = connect(cancel.signal(), &CancelSignal::cancelled, this, [nap] { nap.cancel(); });
        co_await m_clock->sleep(double(target - current) / 1000.0, nap);
        if (!self)
            co_return;
        disconnect(link);
        // Clears only this round's token, not one another wait has stored since.
        if (m_nap && m_nap->signal() == nap.signal())
            m_nap.reset();
    }
    dropRingsUpTo(now());
}

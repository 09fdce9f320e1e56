/*
 * Supplies real time and hand-driven time behind one interface, with sleeps that answer true when
 * their time is up and false when cancelled. The real clock rests each sleep on a QTimer that
 * deletes itself; the manual one keeps its sleepers sorted by deadline and wakes them from
 * advance(). In both, a token that is already cancelled ends the sleep at once.
 */
#include "base/Clock.h"

#include <QTimer>

#include <cmath>
#include <ctime>

Clock *Clock::system()
{
    // Never deleted, so code that runs during static destruction can still use it.
    static SystemClock *clock = new SystemClock();
    return clock;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone SystemClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}

qint64 SystemClock::elapsedMs() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

OneShot<bool> SystemClock::sleep(double seconds, const CancelToken &cancel)
{
    OneShot<bool> done;
    if (cancel.isCancelled()) {
        done.set(false);
        return done;
    }
    auto *timer = new QTimer();
    timer->setSingleShot(true);
    // Coarse timers may be off by about 5 percent; short sleeps get millisecond accuracy instead.
    timer->setTimerType(seconds < 2 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, done]() mutable {
        done.set(true);
        timer->deleteLater();
    });
    // The timer is the context, so a finished sleep leaves no connection behind on a token that
    // lives on.
    QObject::connect(cancel.signal(), &CancelSignal::cancelled, timer, [timer, done]() mutable {
        timer->stop();
        done.set(false);
        timer->deleteLater();
    });
    // Rounded up, so 0.0004 s asks for 1 ms and not for none; negative seconds count as 0.
    timer->start(std::max<qint64>(0, qint64(std::ceil(seconds * 1000))));
    return done;
}

ManualClock::ManualClock(const QDateTime &start, const QTimeZone &zone, QObject *parent)
    : Clock(parent), m_now(start.toUTC()), m_zone(zone)
{ }

QDateTime ManualClock::now() const
{
    return m_now;
}

OneShot<bool> ManualClock::sleep(double seconds, const CancelToken &cancel)
{
    OneShot<bool> done;
    if (cancel.isCancelled()) {
        done.set(false);
        return done;
    }
    const qint64 deadline = m_elapsedMs + std::max<qint64>(0, qint64(std::ceil(seconds * 1000)));
    // A multimap lets sleeps share a deadline; equal ones wake in the order they were added.
    auto it = m_sleepers.emplace(deadline, done);
    Q_UNUSED(it)
    connect(cancel.signal(), &CancelSignal::cancelled, this, [this, done]() mutable {
        for (auto i = m_sleepers.begin(); i != m_sleepers.end(); ++i) {
            if (i->second == done) {
                m_sleepers.erase(i);
                break;
            }
        }
        done.set(false);
    });
    return done;
}

void ManualClock::advance(double seconds)
{
    // For advance(10) with sleeps due at 3 s and 7 s, the clock moves 3, then 4, then the last 3
    // seconds after the loop. A 2-second sleep begun at the first stop is due at 5 s and ends in
    // the same call.
    const qint64 target = m_elapsedMs + qint64(std::llround(seconds * 1000));
    // Step deadline by deadline so that code woken at one deadline sees that time.
    while (!m_sleepers.empty() && m_sleepers.begin()->first <= target) {
        auto first = m_sleepers.begin();
        const qint64 step = first->first - m_elapsedMs;
        m_elapsedMs = first->first;
        m_now = m_now.addMSecs(step);
        OneShot<bool> done = first->second;
        // Removed before waking, because the woken code may add or cancel sleeps; the loop then
        // takes begin() afresh and holds no iterator across set().
        m_sleepers.erase(first);
        done.set(true);
    }
    m_now = m_now.addMSecs(target - m_elapsedMs);
    m_elapsedMs = target;
}

qint64 ManualClock::nextDeadlineMs() const
{
    return m_sleepers.empty() ? -1 : m_sleepers.begin()->first;
}

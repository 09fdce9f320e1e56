#pragma once
#include "base/CancelToken.h"
#include "base/OneShot.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>

#include <map>

// The injectable source of time: wall time, the person's time zone, a
// monotonic instant that keeps counting through suspend, and sleeps on it.
// Production code takes a Clock*, tests pass a ManualClock and advance it.
class Clock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QDateTime now() const = 0;
    virtual QTimeZone timeZone() const = 0;
    // Milliseconds on a clock that only moves forward (boot time here).
    virtual qint64 elapsedMs() const = 0;
    // true once `seconds` have passed on this clock, false when cancelled first.
    virtual OneShot<bool> sleep(double seconds, const CancelToken &cancel = CancelToken::none()) = 0;

    // The process-wide real clock.
    static Clock *system();
};

class SystemClock : public Clock
{
    Q_OBJECT
public:
    using Clock::Clock;
    QDateTime now() const override;
    QTimeZone timeZone() const override;
    qint64 elapsedMs() const override;
    OneShot<bool> sleep(double seconds, const CancelToken &cancel) override;
};

// A clock that moves only when told to. Sleeps end in deadline order as
// advance() passes them, so timer logic is tested without waiting.
class ManualClock : public Clock
{
    Q_OBJECT
public:
    explicit ManualClock(const QDateTime &start = QDateTime::fromSecsSinceEpoch(1'765'000'000, Qt::UTC),
                         const QTimeZone &zone = QTimeZone::utc(), QObject *parent = nullptr);

    QDateTime now() const override;
    QTimeZone timeZone() const override { return m_zone; }
    qint64 elapsedMs() const override { return m_elapsedMs; }
    OneShot<bool> sleep(double seconds, const CancelToken &cancel) override;

    void setTimeZone(const QTimeZone &zone) { m_zone = zone; }
    // Moves wall time only (a clock change), leaving elapsed time alone.
    void setNow(const QDateTime &now) { m_now = now; }
    // Moves both clocks forward and ends every sleep whose deadline passed.
    void advance(double seconds);
    int pendingSleeps() const { return int(m_sleepers.size()); }
    // Deadline (elapsed ms) of the earliest sleep, or -1.
    qint64 nextDeadlineMs() const;

private:
    QDateTime m_now;
    QTimeZone m_zone;
    qint64 m_elapsedMs = 0;
    std::multimap<qint64, OneShot<bool>> m_sleepers;
};

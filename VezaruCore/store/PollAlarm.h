#pragma once
#include "base/CancelToken.h"
#include "base/Clock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

// The interruptible sleep of a poll loop. wait() sleeps until a deadline;
// ring() sets an earlier wake-up, even while a wait sleeps. A ring made while
// the loop is busy is kept, so its next wait ends early instead of losing it.
// Instants are Clock::elapsedMs(), which does not jump with the wall clock and
// keeps counting through suspend. Main thread only.
class PollAlarm : public QObject
{
    Q_OBJECT
public:
    explicit PollAlarm(Clock *clock = Clock::system(), QObject *parent = nullptr);
    ~PollAlarm() override;

    // The current monotonic instant, for the `since` of a later wait.
    qint64 now() const { return m_clock->elapsedMs(); }

    // Wakes the loop `seconds` from now (or its next wait, when it is busy).
    void ring(double seconds);

    // Returns at the deadline (now + seconds), at the earliest pending ring, or
    // at once when `cancel` fires. Rings at or before `since` were served by the
    // pass that started then, and are dropped first. Never fails.
    QCoro::Task<void> wait(double seconds, std::optional<qint64> since = std::nullopt,
                           CancelToken cancel = CancelToken::none());

    // Pending early wake-ups, earliest first.
    const std::vector<qint64> &rings() const { return m_rings; }
    bool napping() const { return m_nap.has_value(); }

private:
    void dropRingsUpTo(qint64 instant);

    Clock *m_clock;
    std::vector<qint64> m_rings;
    std::optional<CancelToken> m_nap;
};

#pragma once
#include "base/Clock.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// The person's clock: a time zone and a source of "now". Turns instants into
// the person's day strings, hours and clock times. A small copyable value.
class ClientClock
{
public:
    explicit ClientClock(const QTimeZone &zone = QTimeZone::systemTimeZone(), Clock *clock = Clock::system());
    // The clock's own zone (the device's, for the system clock).
    explicit ClientClock(Clock *clock);

    QTimeZone timeZone() const { return m_zone; }
    Clock *clock() const { return m_clock; }
    QDateTime now() const;

    // The instant as a date and time in the person's zone.
    QDateTime local(const QDateTime &instant) const;
    // "yyyy-MM-dd" of the instant in the person's zone ("0000-00-00" for an invalid one).
    QString dayString(const QDateTime &instant) const;
    QString today() const;
    // 0 to 23, now, in the person's zone.
    int hour() const;
    // "3:07 PM": 12-hour clock, no leading zero, English AM/PM.
    QString timeText(const QDateTime &instant) const;
    // The time alone for an instant of today, else the day before it: "3:07 PM", "Tue, Mar 10, 3:07 PM".
    QString timeOrDayText(const QDateTime &instant) const;

    // The zone known by `named`, else by `fallback`, else the device's zone.
    // Names are not trimmed; unknown names are passed over silently.
    static QTimeZone timeZone(const QString &named, const std::optional<QString> &fallback = std::nullopt);

private:
    QTimeZone m_zone;
    Clock *m_clock;
};

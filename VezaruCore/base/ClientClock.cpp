/*
 * Turns instants into a person's day strings, hours and time texts by moving each into the one
 * zone the object holds. "Now" comes from the injected Clock, so today() and hour() follow a clock
 * that a test moves. Zone names given as text are filtered before QTimeZone looks them up.
 */
#include "base/ClientClock.h"
#include "base/DatePattern.h"
#include "base/ISODates.h"

namespace {

// A zone name comes from outside (the session, an events payload); a name
// that climbs out of the zone database folder is not a zone.
std::optional<QTimeZone> knownZone(const QString &name)
{
    // Tested before QTimeZone sees the name, since a lookup may use it as a path below the zone
    // folder: "/x" and "../x" both stop here.
    if (name.isEmpty() || name.size() > 128 || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return std::nullopt;
    const QTimeZone zone(name.toUtf8());
    if (!zone.isValid())
        return std::nullopt;
    return zone;
}

} // namespace

// An invalid zone becomes UTC and a null clock the system clock, so the other methods use both
// members unchecked.
ClientClock::ClientClock(const QTimeZone &zone, Clock *clock)
    : m_zone(zone.isValid() ? zone : QTimeZone::utc()), m_clock(clock ? clock : Clock::system())
{ }

ClientClock::ClientClock(Clock *clock) : ClientClock(clock ? clock->timeZone() : QTimeZone::systemTimeZone(), clock)
{ }

QDateTime ClientClock::now() const
{
    return m_clock->now();
}

QDateTime ClientClock::local(const QDateTime &instant) const
{
    return instant.toTimeZone(m_zone);
}

QString ClientClock::dayString(const QDateTime &instant) const
{
    // The zone decides the day: two hours ahead of UTC, 22:30 UTC on March 9 gives March 10.
    const QDate date = local(instant).date();
    // An unreadable component counts as 0; an invalid date reports 0 for each.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString ClientClock::today() const
{
    return dayString(now());
}

int ClientClock::hour() const
{
    return local(now()).time().hour();
}

QString ClientClock::timeText(const QDateTime &instant) const
{
    return DatePattern::render(instant, u"h:mm a", m_zone);
}

QString ClientClock::timeOrDayText(const QDateTime &instant) const
{
    const QString day = dayString(instant);
    const QString time = timeText(instant);
    // Both day strings are made in the same zone, so the short form ends at the person's own
    // midnight.
    return day == today() ? time : ISODates::shortDay(day, m_zone) + QStringLiteral(", ") + time;
}

QTimeZone ClientClock::timeZone(const QString &named, const std::optional<QString> &fallback)
{
    if (auto zone = knownZone(named))
        return *zone;
    if (fallback) {
        if (auto zone = knownZone(*fallback))
            return *zone;
    }
    return QTimeZone::systemTimeZone();
}

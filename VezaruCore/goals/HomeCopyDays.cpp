/*
 * Turns day strings into the words shown for goals and steps. dayDifference counts the days from
 * the given day to today, and the wording functions choose between "today", a weekday and a short
 * date by that count. When no count can be made, the day's own text is shown.
 */
#include "goals/HomeCopyDays.h"

#include "base/Graphemes.h"
#include "base/ISODates.h"

#include <cmath>

namespace {

// Days stand for midnight UTC, so they are formatted in UTC too; a zone west of it would show the
// day before.
QString inGmt(const QString &day, QStringView pattern)
{
    return ISODates::format(day, pattern, QTimeZone::utc());
}

QString weekday(const QString &day)
{
    return inGmt(day, u"EEEE");
}

QString shortDate(const QString &day)
{
    return inGmt(day, u"MMM d");
}

} // namespace

namespace HomeCopy {

bool isValidDay(const QString &day)
{
    return day.size() == 10 && ISODates::isDay(day);
}

QString capitalizedFirst(const QString &text)
{
    return Graphemes::capitalizeFirst(text);
}

// Callers pass the day first and today second, so a past day counts positive and a coming one
// negative. From 2025-03-03 to 2025-03-05 is 172800 seconds, which gives 2.
std::optional<qint64> dayDifference(const QString &from, const QString &to)
{
    if (!isValidDay(from) || !ISODates::isDay(to))
        return std::nullopt;
    const auto a = ISODates::parse(from);
    const auto b = ISODates::parse(to);
    if (!a || !b)
        return std::nullopt;
    return qint64(std::llround(double(a->secsTo(*b)) / 86400.0));
}

// The weekday stops at six days back because seven days back has the same weekday name as today.
// Coming days have a negative count and get the short date.
QString relativeDay(const QString &day, const QString &today, const QString &prefix)
{
    const auto n = dayDifference(day, today);
    QString word;
    if (!n)
        word = day;
    else if (*n == 0)
        word = QStringLiteral("today");
    else if (*n >= 1 && *n <= 6)
        word = weekday(day);
    else
        word = shortDate(day);
    return prefix + word;
}

QString since(const QString &day, const QString &today)
{
    return relativeDay(day, today, QStringLiteral("since "));
}

QString asked(const QString &day, const QString &today)
{
    return relativeDay(day, today, QStringLiteral("Asked "));
}

QString stepDay(const QString &day, const QString &today)
{
    const auto n = dayDifference(day, today);
    if (!n)
        return day;
    if (*n == 0)
        return QStringLiteral("due today");
    // A count of -3 gives `ahead` 3 and a weekday; -7 gives 7 and a short date, since the weekday
    // name would then be today's own.
    if (*n < 0) {
        const qint64 ahead = -*n;
        return QStringLiteral("due ") + (ahead < 7 ? weekday(day) : shortDate(day));
    }
    return QStringLiteral("was due ") + (*n < 7 ? weekday(day) : shortDate(day));
}

QString dayLabel(const QString &day, const QString &today)
{
    if (!isValidDay(day))
        return QStringLiteral("No day");
    return capitalizedFirst(stepDay(day, today));
}

QString stepMeta(const QString &title, const QString &day, const QString &today)
{
    if (!isValidDay(day))
        return title;
    return title + QStringLiteral(" · ") + stepDay(day, today);
}

// From a Thursday this lists Friday, Monday and Tuesday; from a Saturday it lists Sunday, Monday
// and Tuesday. Only the starting day decides whether weekends are skipped.
QStringList nextThreeDays(const QString &after)
{
    const QString name = weekday(after);
    const bool fromWeekend = name == u"Saturday" || name == u"Sunday";
    QStringList out;
    QString cursor = after;
    // A readable day reaches a weekday within three steps; an unreadable one
    // comes back unchanged each time and is listed three times.
    while (out.size() < 3) {
        cursor = ISODates::day(cursor, 1);
        if (!fromWeekend) {
            const QString next = weekday(cursor);
            if ((next == u"Saturday" || next == u"Sunday") && cursor != after)
                continue;
        }
        out.append(cursor);
    }
    return out;
}

} // namespace HomeCopy

// The weekday is taken in UTC, to match the midnight the day is read as.
bool isMonday(const QString &day)
{
    if (!ISODates::isDay(day))
        return false;
    const auto instant = ISODates::parse(day);
    return instant && instant->toUTC().date().dayOfWeek() == Qt::Monday;
}

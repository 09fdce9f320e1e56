/*
 * Places a day in a bucket by comparing its text with today and with the Sundays that end this
 * week and the next. bucket relies on weekEnd for the first Sunday and adds seven days for the
 * second. The raw names and bucketFromRaw form a round trip over the list in allBuckets, so a
 * bucket left out of that list could not be read back.
 */
#include "goals/GoalSchedule.h"

#include "base/ISODates.h"
#include "goals/HomeCopyDays.h"

namespace GoalSchedule {

const QList<Bucket> &allBuckets()
{
    static const QList<Bucket> all{Bucket::overdue,  Bucket::today, Bucket::thisWeek,
                                   Bucket::nextWeek, Bucket::later, Bucket::undated};
    return all;
}

QString rawValue(Bucket bucket)
{
    switch (bucket) {
    case Bucket::overdue:
        return QStringLiteral("overdue");
    case Bucket::today:
        return QStringLiteral("today");
    case Bucket::thisWeek:
        return QStringLiteral("thisWeek");
    case Bucket::nextWeek:
        return QStringLiteral("nextWeek");
    case Bucket::later:
        return QStringLiteral("later");
    case Bucket::undated:
        return QStringLiteral("undated");
    }
    return {};
}

std::optional<Bucket> bucketFromRaw(const QString &raw)
{
    for (Bucket bucket : allBuckets())
        if (rawValue(bucket) == raw)
            return bucket;
    return std::nullopt;
}

QString title(Bucket bucket)
{
    switch (bucket) {
    case Bucket::overdue:
        return QStringLiteral("Overdue");
    case Bucket::today:
        return QStringLiteral("Today");
    case Bucket::thisWeek:
        return QStringLiteral("This week");
    case Bucket::nextWeek:
        return QStringLiteral("Next week");
    case Bucket::later:
        return QStringLiteral("Later");
    case Bucket::undated:
        return QStringLiteral("No day yet");
    }
    return {};
}

QString weekEnd(const QString &day)
{
    const auto instant = ISODates::parse(day);
    if (!instant)
        return day;
    const int iso = instant->toUTC().date().dayOfWeek(); // Monday 1 .. Sunday 7
    // Renumbers the week so that the distance to Sunday is (8 - w) % 7. Thursday: iso 4, w 5, 3
    // days ahead. Sunday: iso 7, w 1, and 7 % 7 keeps the day itself.
    const int w = iso % 7 + 1; // Sunday 1 .. Saturday 7
    return ISODates::day(day, (8 - w) % 7);
}

Bucket bucket(const QString &day, const QString &today)
{
    // Must come first: the text comparisons below follow the calendar only for well-formed days.
    if (!HomeCopy::isValidDay(day))
        return Bucket::undated;
    if (day == today)
        return Bucket::today;
    if (day < today)
        return Bucket::overdue;
    // With today 2026-03-05, a Thursday, the week ends on 03-08 and the next on 03-15, so 03-16 is
    // later. When today is a Sunday, end equals today and tomorrow already falls in next week.
    const QString end = weekEnd(today);
    if (day <= end)
        return Bucket::thisWeek;
    if (day <= ISODates::day(end, 7))
        return Bucket::nextWeek;
    return Bucket::later;
}

QString dateTitle(const QString &day, const QString &today)
{
    if (!HomeCopy::isValidDay(day) || !ISODates::parse(day))
        return {};
    if (day.left(4) == today.left(4))
        return QStringLiteral("by ") + ISODates::shortDay(day);
    return QStringLiteral("by ") + ISODates::format(day, u"MMM d, yyyy", QTimeZone::utc());
}

} // namespace GoalSchedule

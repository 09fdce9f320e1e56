/*
 * Converts task days between text and QDate, and builds labels and month grids from them.
 * Everything that reads text goes through day, so one check decides what is real.
 */
#include "groups/TaskDays.h"

#include "groups/GroupTaskDraft.h"

#include <QLocale>

namespace TaskDays {

QString text(const QDate &day)
{
    if (!day.isValid())
        return {};
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

std::optional<QDate> day(const QString &text)
{
    if (!GroupTaskDraft::isDay(text))
        return std::nullopt;
    return QDate(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}

QString label(const QString &text)
{
    const auto date = day(text);
    return date ? QLocale().toString(*date, QStringLiteral("MMM d")) : QString();
}

CalendarMonth month(const QString &anchor, int offset, const QDate &today)
{
    const QDate base = day(anchor).value_or(today);
    if (!base.isValid())
        return {};
    // Counting starts from the first, so no day is clamped: 2024-01-31 with offset 1 gives
    // 2024-02-01.
    const QDate first = QDate(base.year(), base.month(), 1).addMonths(offset);
    CalendarMonth grid = CalendarMonth::sixWeeks(first, today);
    grid.title = QLocale().toString(first, QStringLiteral("MMMM yyyy"));
    return grid;
}

} // namespace TaskDays

#include "base/CalendarMonth.h"

#include "base/ISODates.h"
#include "base/WeekdayHeads.h"

namespace {
constexpr int gridDays = 42; // six weeks, whatever the month
}

CalendarMonth CalendarMonth::sixWeeks(const QDate &first, const QDate &today)
{
    CalendarMonth month;
    month.weekdays = WeekdayHeads::sundayFirst();
    const QDate start = first.addDays(-(first.dayOfWeek() % 7)); // Sunday-first weeks
    for (int i = 0; i < gridDays; ++i) {
        const QDate date = start.addDays(i);
        CalendarDay day;
        day.day = date.toString(Qt::ISODate);
        day.number = date.day();
        day.inMonth = date.month() == first.month();
        day.today = date == today;
        // Read as a person reads the day, not as its date code.
        day.spoken = ISODates::longDay(day.day);
        month.cells << day;
    }
    return month;
}

QString CalendarMonth::step(const QString &from, int days, bool mayGoBack) const
{
    const QDate start = QDate::fromString(from, Qt::ISODate);
    if (!start.isValid() || cells.isEmpty())
        return {};
    const QString target = start.addDays(days).toString(Qt::ISODate);
    // Into an earlier month only where the grid may turn back.
    if (!mayGoBack && monthsTo(target) < 0)
        return {};
    for (const CalendarDay &cell : cells) {
        if (cell.day == target)
            return cell.open ? target : QString();
    }
    // Beyond the six weeks, the month the grid turns to decides.
    return target;
}

int CalendarMonth::monthsTo(const QString &day) const
{
    const QDate to = QDate::fromString(day, Qt::ISODate);
    for (const CalendarDay &cell : cells) {
        if (!cell.inMonth)
            continue;
        const QDate shown = QDate::fromString(cell.day, Qt::ISODate);
        if (!to.isValid() || !shown.isValid())
            return 0;
        return (to.year() - shown.year()) * 12 + to.month() - shown.month();
    }
    return 0;
}

QString CalendarMonth::tabDay(const QString &selected) const
{
    QString first;
    for (const CalendarDay &cell : cells) {
        if (!cell.inMonth || !cell.open)
            continue;
        if (cell.day == selected)
            return selected;
        if (first.isEmpty())
            first = cell.day;
    }
    return first;
}

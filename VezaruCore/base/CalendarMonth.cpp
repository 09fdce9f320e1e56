#include "base/CalendarMonth.h"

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
        month.cells << day;
    }
    return month;
}

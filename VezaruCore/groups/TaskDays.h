#pragma once
#include "base/CalendarMonth.h"

#include <QDate>
#include <QString>

#include <optional>

// The one reading and writing of task days for every group screen: the day
// text a task carries ("yyyy-MM-dd") and the short label shown for it.
namespace TaskDays {

// "%04d-%02d-%02d" of the date; empty for an invalid date.
QString text(const QDate &day);
// The real day a text names, or none (the thirtieth of February is none).
std::optional<QDate> day(const QString &text);
// The abbreviated month and the day number in the current locale ("Mar 5");
// empty when the text names no real day.
QString label(const QString &text);
// A month grid, Sunday first, six weeks: the month `offset` months after the
// one holding `anchor` (a day text; `today` when it names none), every day open.
CalendarMonth month(const QString &anchor, int offset, const QDate &today);

} // namespace TaskDays

#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// Day words of the home page: "today", weekdays, short dates, "due Friday",
// "since Monday". Days are "yyyy-MM-dd" texts in the person's zone, read as
// midnight UTC, so differences are whole days whatever the clocks did in
// between. Pure functions; today is always passed in.
namespace HomeCopy {

// Whole days from a to b (positive when b is later); none unless a is a valid
// day string and b is day-shaped and both read.
std::optional<qint64> dayDifference(const QString &from, const QString &to);
// "today", a weekday for one to six days back, else "Mar 3"; after `prefix`.
QString relativeDay(const QString &day, const QString &today, const QString &prefix = {});
QString since(const QString &day, const QString &today);
QString asked(const QString &day, const QString &today);
// "due today", "due Friday", "due Mar 12", "was due Tuesday", "was due Feb 20".
QString stepDay(const QString &day, const QString &today);
// The step day with a capital first letter, or "No day".
QString dayLabel(const QString &day, const QString &today);
// The title, then " · " and the step day when the day is valid.
QString stepMeta(const QString &title, const QString &day, const QString &today);
// The next three days after `day`; weekends are skipped unless `day` is one.
QStringList nextThreeDays(const QString &after);

// Exactly ten characters of the "yyyy-MM-dd" shape.
bool isValidDay(const QString &day);
// The first character upper-cased, the rest unchanged.
QString capitalizedFirst(const QString &text);

} // namespace HomeCopy

// Whether a day string falls on a Monday.
bool isMonday(const QString &day);

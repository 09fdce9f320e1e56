#pragma once
#include <QList>
#include <QString>

#include <optional>

// Sorts a plan's dated steps into buckets relative to today, finds the Sunday
// that ends a week (weeks run Monday to Sunday) and writes a due label.
// Days are "yyyy-MM-dd" texts compared as text; today is passed in.
namespace GoalSchedule {

enum class Bucket { overdue, today, thisWeek, nextWeek, later, undated };

// All buckets in the order plan cards show them.
const QList<Bucket> &allBuckets();
QString rawValue(Bucket bucket);
std::optional<Bucket> bucketFromRaw(const QString &raw);
// "Overdue", "Today", "This week", "Next week", "Later", "No day yet".
QString title(Bucket bucket);

Bucket bucket(const QString &day, const QString &today);
// The Sunday ending the day's week; unreadable text comes back unchanged.
QString weekEnd(const QString &day);
// "by Thu, Mar 5" within today's year, "by Mar 5, 2027" otherwise; empty when unreadable.
QString dateTitle(const QString &day, const QString &today);

} // namespace GoalSchedule

#pragma once
#include <QString>

#include <optional>

// The watch's home glance: its title, progress lines and the words said
// when a step is ticked on the wrist.
namespace WatchHome {
QString title(int count);
// Pieces between runs of white space.
int wordCount(const QString &text);
QString progressLine(int done, int total, const QString &due, const QString &today);
// Whole days from one "yyyy-MM-dd" day to another; none when either does not read.
std::optional<int> days(const QString &from, const QString &to);
// The Monday of the day's week.
std::optional<QString> weekStart(const QString &day);
}

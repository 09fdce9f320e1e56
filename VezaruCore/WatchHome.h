#pragma once
#include "Plan.h"

#include <QString>
#include <QStringList>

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

struct Counts {
    int done = 0;
    int total = 0; // open and done steps
    bool operator==(const Counts &) const = default;
};
Counts counts(const Plan &plan);
// The step a goal card points at: its top line's step (late, waiting or
// next), else the first coming step.
std::optional<QString> focusStep(const std::optional<QString> &topTaskId, const QStringList &coming);
// Whether ticking this open step leaves no open step in today's week.
bool finishesWeek(const Plan &plan, const QString &taskId, const QString &today);
// "Done. 3 of 6." and, at the halfway mark, " Halfway.".
QString tickLine(const Plan &plan, const QString &taskId, const QString &note);
}

#pragma once
#include "goals/GoalTask.h"

#include <QList>
#include <QString>

// What one tick of a step is worth marking.
enum class TickMoment { plain, halfway, weekDone };

// Milestones of a plan around one tick: halfway, and the current week done.
namespace Milestones {

// Steps that count for progress: status exactly "open" or "done".
QList<GoalTask> countedSteps(const QList<GoalTask> &steps);
// total >= 6, 2*before < total, 2*after >= total.
bool crossedHalfway(qint64 before, qint64 after, qint64 total);
// Every counted step dated within today's Monday-to-Sunday week is done (and there is one).
bool weekDone(const QList<GoalTask> &steps, const QString &today);
// `extra` is added to the step total (1 while a step goal's answer is still open).
TickMoment tickMoment(const QList<GoalTask> &before, const QList<GoalTask> &after, const QString &today, qint64 extra);
// "Done. 3 of 6." + " Halfway."
QString tickLine(qint64 done, qint64 total, bool halfway);

} // namespace Milestones

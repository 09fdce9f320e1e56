/*
 * Decides whether ticking a step deserves a special moment, by comparing the plan before and after
 * the tick. Only open and done steps count, both for the halfway mark and for the week.
 */
#include "goals/Milestones.h"

#include "base/ISODates.h"
#include "goals/GoalSchedule.h"

#include <algorithm>

namespace Milestones {

namespace {

qint64 doneCount(const QList<GoalTask> &counted)
{
    return std::count_if(counted.cbegin(), counted.cend(), [](const GoalTask &t) { return t.status == u"done"; });
}

} // namespace

QList<GoalTask> countedSteps(const QList<GoalTask> &steps)
{
    QList<GoalTask> out;
    for (const GoalTask &step : steps)
        if (step.status == u"open" || step.status == u"done")
            out.append(step);
    return out;
}

// Doubling avoids the rounding of total / 2. With 7 steps, going from 3 to 4 crosses (6 < 7, 8 >=
// 7); with 6, going from 3 to 4 does not, as 3 was already half.
bool crossedHalfway(qint64 before, qint64 after, qint64 total)
{
    return total >= 6 && 2 * before < total && 2 * after >= total;
}

bool weekDone(const QList<GoalTask> &steps, const QString &today)
{
    const QString end = GoalSchedule::weekEnd(today);
    const QString start = ISODates::day(end, -6);
    bool any = false;
    for (const GoalTask &step : countedSteps(steps)) {
        // Days in "yyyy-MM-dd" form sort as text in date order, so plain string comparison works.
        // Undated steps neither block the week nor complete it.
        if (!ISODates::isDay(step.day) || step.day < start || step.day > end)
            continue;
        if (step.status != u"done")
            return false;
        any = true;
    }
    return any;
}

TickMoment tickMoment(const QList<GoalTask> &before, const QList<GoalTask> &after, const QString &today, qint64 extra)
{
    const QList<GoalTask> countedAfter = countedSteps(after);
    const qint64 doneBefore = doneCount(countedSteps(before));
    const qint64 doneAfter = doneCount(countedAfter);
    // Taking a tick back, or a change that finishes nothing, marks nothing.
    if (doneAfter <= doneBefore)
        return TickMoment::plain;
    if (crossedHalfway(doneBefore, doneAfter, countedAfter.size() + extra))
        return TickMoment::halfway;
    // Halfway was tested first and wins when one tick does both. The check on `before` keeps a
    // finished week from being marked again when a step outside it is ticked.
    if (weekDone(after, today) && !weekDone(before, today))
        return TickMoment::weekDone;
    return TickMoment::plain;
}

QString tickLine(qint64 done, qint64 total, bool halfway)
{
    QString line = QStringLiteral("Done. %1 of %2.").arg(done).arg(total);
    if (halfway)
        line += QStringLiteral(" Halfway.");
    return line;
}

} // namespace Milestones

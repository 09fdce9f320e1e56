/*
 * Works out what one ticked step means for a goal. afterTick compares the steps before and after
 * through Milestones, builds the line to show and passes a halfway or finished week on to publish,
 * which keeps the latest moment and signals it.
 */
#include "goals/GoalMoment.h"

#include "base/ClientClock.h"

#include <algorithm>

qint64 GoalMoments::extra(const GoalProgress &progress)
{
    return progress.measure == u"steps" && progress.state == u"open" ? 1 : 0;
}

GoalMoments::TickResult GoalMoments::afterTick(const QString &goalId, const QList<GoalTask> &before,
                                               const QList<GoalTask> &after, const GoalProgress &progress,
                                               const ClientClock &clock)
{
    const QString today = clock.dayString(clock.now());
    const qint64 more = extra(progress);
    TickResult result;
    result.moment = Milestones::tickMoment(before, after, today, more);
    const QList<GoalTask> counted = Milestones::countedSteps(after);
    const qint64 done
        = std::count_if(counted.cbegin(), counted.cend(), [](const GoalTask &t) { return t.status == u"done"; });
    // With 3 of 5 counted steps done and the answer still open, the line counts 3 of 6.
    result.line = Milestones::tickLine(done, counted.size() + more, result.moment == TickMoment::halfway);
    switch (result.moment) {
    case TickMoment::halfway:
        publish(GoalMoment(GoalMoment::Kind::halfway, goalId));
        break;
    case TickMoment::weekDone:
        publish(GoalMoment(GoalMoment::Kind::weekDone, goalId));
        break;
    case TickMoment::plain:
        break;
    }
    return result;
}

void GoalMoments::publish(const GoalMoment &moment)
{
    // Stored before the signal, so a slot that reads latest() or latestId sees the new moment.
    m_latest = moment;
    Q_EMIT published(moment);
}

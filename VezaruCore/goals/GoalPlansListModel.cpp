/*
 * Supplies the role names and values by which a view reads each goal's plan. The values are worked
 * out from the plan at each call, step counts included, so this code keeps no counts that could go
 * stale. Keys and rows are the concern of the KeyedList base.
 */
#include "goals/GoalPlansListModel.h"

#include <algorithm>

QHash<int, QByteArray> GoalPlansListModel::roleNames() const
{
    return {
        {GoalIdRole, "goalId"}, {TitleRole, "title"},   {DueDateRole, "dueDate"},     {LiveRole, "live"},
        {DoneRole, "done"},     {PausedRole, "paused"}, {StepCountRole, "stepCount"}, {OpenStepsRole, "openSteps"},
    };
}

QVariant GoalPlansListModel::roleData(const Plan &plan, int role) const
{
    switch (role) {
    case GoalIdRole:
        return plan.id;
    case TitleRole:
        return plan.goal.displayName();
    case DueDateRole:
        return plan.goal.dueDate;
    case LiveRole:
        return plan.isLive();
    case DoneRole:
        return plan.goal.isDone();
    case PausedRole:
        return plan.goal.isPaused();
    case StepCountRole:
        // Sizes and counts are narrowed to int so that the variant holds a plain int.
        return int(plan.tasks.size());
    case OpenStepsRole:
        return int(
            std::count_if(plan.tasks.cbegin(), plan.tasks.cend(), [](const GoalTask &task) { return task.isOpen(); }));
    }
    // An unknown role gives an invalid variant.
    return {};
}

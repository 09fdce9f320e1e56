/*
 * Exposes the fields of a plan step to views through named roles. roleNames and roleData must stay
 * in step: a new role needs an entry in one and a case in the other.
 */
#include "goals/GoalStepsListModel.h"

QHash<int, QByteArray> GoalStepsListModel::roleNames() const
{
    return {
        {TaskIdRole, "taskId"},
        {TitleRole, "title"},
        {DayRole, "day"},
        {StatusRole, "status"},
        {OpenRole, "open"},
        {EstimateRole, "estimate"},
        {WaitingSinceRole, "waitingSince"},
    };
}

QVariant GoalStepsListModel::roleData(const GoalTask &task, int role) const
{
    switch (role) {
    case TaskIdRole:
        return task.id;
    case TitleRole:
        return task.title;
    case DayRole:
        return task.day;
    case StatusRole:
        return task.status;
    case OpenRole:
        return task.isOpen();
    case EstimateRole:
        // An absent estimate and an estimate of zero both come out as 0.
        return task.estimate.value_or(0);
    case WaitingSinceRole:
        return task.waitingSince;
    }
    return {};
}

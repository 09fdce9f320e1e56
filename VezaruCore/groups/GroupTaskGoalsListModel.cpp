/*
 * Maps the fields of a goal row to the role names QML reads, with each row handing out its goal's
 * task list as a nested model.
 */
#include "groups/GroupTaskGoalsListModel.h"

#include "groups/GroupTasksListModel.h"

QHash<int, QByteArray> GroupTaskGoalsListModel::roleNames() const
{
    return {
        {GoalIdRole, "goalId"},   {TitleRole, "title"}, {DueChipRole, "dueChip"},     {LoadRole, "load"},
        {ProblemRole, "problem"}, {TasksRole, "tasks"}, {TaskCountRole, "taskCount"},
    };
}

QVariant GroupTaskGoalsListModel::roleData(const GroupTaskGoalRow &row, int role) const
{
    switch (role) {
    case GoalIdRole:
        return row.goalId;
    case TitleRole:
        return row.title;
    case DueChipRole:
        return row.dueChip;
    case LoadRole:
        return row.load;
    case ProblemRole:
        return row.problem;
    case TasksRole:
        // Stored as a plain QObject pointer, which QML can use as a model. The variant does not
        // own the list.
        return QVariant::fromValue(static_cast<QObject *>(row.tasks));
    case TaskCountRole:
        return row.taskCount;
    }
    return {};
}

#pragma once
#include "base/KeyedList.h"

class GroupTasksListModel;

// One goal of the open group as the Tasks tab's card shows it.
struct GroupTaskGoalRow
{
    QString goalId;
    QString title;
    QString dueChip; // "Due Mar 5", or empty without a valid day
    int load = 0; // GroupsModel::LoadState
    QString problem; // the failure's sentence
    GroupTasksListModel *tasks = nullptr; // owned by the area, kept per goal
    int taskCount = 0;
    bool operator==(const GroupTaskGoalRow &) const = default;
};

// The open group's goals in the page's order, each with its task list (see KeyedList).
class GroupTaskGoalsListModel : public KeyedList<GroupTaskGoalRow>
{
    Q_OBJECT

public:
    enum Role {
        GoalIdRole = Qt::UserRole + 1,
        TitleRole,
        DueChipRole,
        LoadRole,
        ProblemRole,
        TasksRole,
        TaskCountRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const GroupTaskGoalRow &row) const override { return row.goalId; }
    QVariant roleData(const GroupTaskGoalRow &row, int role) const override;
};

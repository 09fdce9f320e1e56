#pragma once
#include "base/KeyedList.h"
#include "goals/GoalTask.h"

// The steps of one goal's plan, in the plan's order. Updated row by row.
class GoalStepsListModel : public KeyedList<GoalTask>
{
    Q_OBJECT

public:
    enum Role {
        TaskIdRole = Qt::UserRole + 1,
        TitleRole,
        DayRole,
        StatusRole,
        OpenRole,
        EstimateRole, // minutes; 0 when none
        WaitingSinceRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const GoalTask &task) const override { return task.id; }
    QVariant roleData(const GoalTask &task, int role) const override;
};

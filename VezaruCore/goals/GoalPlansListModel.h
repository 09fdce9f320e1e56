#pragma once
#include "base/KeyedList.h"
#include "goals/Plan.h"

// Every goal's plan as the goals payload lists it (paused and closed ones
// included), with its step counts. Updated row by row.
class GoalPlansListModel : public KeyedList<Plan>
{
    Q_OBJECT

public:
    enum Role {
        GoalIdRole = Qt::UserRole + 1,
        TitleRole,
        DueDateRole,
        LiveRole,
        DoneRole,
        PausedRole,
        StepCountRole,
        OpenStepsRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const Plan &plan) const override { return plan.id; }
    QVariant roleData(const Plan &plan, int role) const override;
};

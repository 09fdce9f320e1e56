#pragma once
#include "base/KeyedList.h"
#include "goals/HomeGoal.h"

// Closed goals as the Wins sheet shows them: the plaques of one year's shelf,
// or the paused goals, each row with its lines already written.
struct ClosedGoalRow
{
    ClosedGoal goal;
    bool facesOn = true;
    bool operator==(const ClosedGoalRow &) const = default;
};

class ClosedGoalsListModel : public KeyedList<ClosedGoalRow>
{
    Q_OBJECT

public:
    enum Role {
        GoalIdRole = Qt::UserRole + 1,
        TitleRole,
        DayTextRole, // "March 5, 2026"
        WithLineRole, // "with Luz", or empty
        EngravingRole,
        StepCountRole, // "4 steps · 63 days"
        SpokenLabelRole,
        PausedSinceRole, // "Paused since Mar 5"
        HelperRole, // {shape, colour, initial, name, goalTitle}
        FacesOnRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    void show(const QList<ClosedGoal> &goals, bool facesOn);

protected:
    QString keyOf(const ClosedGoalRow &row) const override { return row.goal.id; }
    QVariant roleData(const ClosedGoalRow &row, int role) const override;
};

#pragma once
#include "base/KeyedList.h"
#include "goals/HomeGoal.h"

// The open goals of the home page, in the service's order, each with its
// helper, where it stands and how far along it is. Updated row by row.
class HomeGoalsListModel : public KeyedList<HomeGoal>
{
    Q_OBJECT

public:
    enum class Status { Needs, Waiting, Quiet, OnTrack, Paused, Done, Missed };
    Q_ENUM(Status)
    enum Role {
        GoalIdRole = Qt::UserRole + 1,
        TitleRole,
        DueDateRole,
        KindRole,
        HelperNameRole,
        HelperColourRole,
        HelperInitialRole,
        StatusRole,
        StatusWhoRole,
        DoneRole,
        TotalRole,
        FractionRole,
        HelperShapeRole,
        ProgressStateRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    static Status statusOf(GoalStatus::Case kind);

protected:
    QString keyOf(const HomeGoal &goal) const override { return goal.id; }
    QVariant roleData(const HomeGoal &goal, int role) const override;
};

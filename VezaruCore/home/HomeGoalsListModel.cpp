/*
 * Turns each goal into the separate values a view binds to. roleNames publishes the names, and
 * roleData answers one role at a time by picking a field from the goal, its helper, its status or
 * its progress. The goal's own status case passes through statusOf on the way, so views see this
 * model's enum instead of the goal type's.
 */
#include "home/HomeGoalsListModel.h"

QHash<int, QByteArray> HomeGoalsListModel::roleNames() const
{
    // Delegates bind to these names as text, so a renamed entry must be changed in the views too;
    // the C++ build won't notice a mismatch.
    return {
        {GoalIdRole, "goalId"},
        {TitleRole, "title"},
        {DueDateRole, "dueDate"},
        {KindRole, "kind"},
        {HelperNameRole, "helperName"},
        {HelperColourRole, "helperColour"},
        {HelperInitialRole, "helperInitial"},
        {StatusRole, "status"},
        {StatusWhoRole, "statusWho"},
        {DoneRole, "done"},
        {TotalRole, "total"},
        {FractionRole, "fraction"},
        {HelperShapeRole, "helperShape"},
        {ProgressStateRole, "progressState"},
    };
}

HomeGoalsListModel::Status HomeGoalsListModel::statusOf(GoalStatus::Case kind)
{
    // With no default label, the compiler can warn when a new case is left out. The return after
    // the switch covers a value outside the listed cases.
    switch (kind) {
    case GoalStatus::Case::needs:
        return Status::Needs;
    case GoalStatus::Case::waiting:
        return Status::Waiting;
    case GoalStatus::Case::quiet:
        return Status::Quiet;
    case GoalStatus::Case::onTrack:
        return Status::OnTrack;
    case GoalStatus::Case::paused:
        return Status::Paused;
    case GoalStatus::Case::done:
        return Status::Done;
    case GoalStatus::Case::missed:
        return Status::Missed;
    }
    return Status::OnTrack;
}

QVariant HomeGoalsListModel::roleData(const HomeGoal &goal, int role) const
{
    switch (role) {
    case GoalIdRole:
        return goal.id;
    case TitleRole:
        return goal.title;
    case DueDateRole:
        return goal.dueDate;
    case KindRole:
        return goal.kind;
    case HelperNameRole:
        return goal.helper.name;
    case HelperColourRole:
        return goal.helper.colour;
    case HelperInitialRole:
        return goal.helper.initial;
    case StatusRole:
        // Sent as a plain int with the value of the registered Status enum: needs gives 0 and
        // missed gives 6. Reordering that enum changes the numbers.
        return int(statusOf(goal.status.kind));
    case StatusWhoRole:
        return goal.status.who;
    case DoneRole:
        return goal.progress.done;
    case TotalRole:
        return goal.progress.total;
    case FractionRole:
        return goal.progress.fraction;
    case HelperShapeRole:
        return HelperShapes::rawValue(goal.helper.shape);
    case ProgressStateRole:
        return goal.progress.state;
    }
    return {};
}

/*
 * Serves closed goals to a view as rows with named roles. show pairs each goal with the faces
 * setting and hands the whole list to the base class. roleData then answers one role at a time,
 * taking raw fields from the goal and asking WinsShelf for the worded ones.
 */
#include "home/ClosedGoalsListModel.h"

#include "home/WinsShelf.h"

#include <QVariantMap>

QHash<int, QByteArray> ClosedGoalsListModel::roleNames() const
{
    // Delegates bind to these names, so a new role needs an entry here as well as a case in
    // roleData.
    return {
        {GoalIdRole, "goalId"},           {TitleRole, "title"},
        {DayTextRole, "dayText"},         {WithLineRole, "withLine"},
        {EngravingRole, "engraving"},     {StepCountRole, "stepCount"},
        {SpokenLabelRole, "spokenLabel"}, {PausedSinceRole, "pausedSince"},
        {HelperRole, "helper"},           {FacesOnRole, "facesOn"},
    };
}

void ClosedGoalsListModel::show(const QList<ClosedGoal> &goals, bool facesOn)
{
    QList<ClosedGoalRow> rows;
    rows.reserve(goals.size());
    // The setting is stored in each row, so switching faces makes rows compare unequal even when
    // their goals are the same.
    for (const ClosedGoal &goal : goals)
        rows.append({goal, facesOn});
    apply(std::move(rows));
}

QVariant ClosedGoalsListModel::roleData(const ClosedGoalRow &row, int role) const
{
    const ClosedGoal &goal = row.goal;
    switch (role) {
    case GoalIdRole:
        return goal.id;
    case TitleRole:
        return goal.title;
    case DayTextRole:
        return WinsShelf::dayText(goal.at);
    case WithLineRole:
        // No line becomes an empty string, so the role still yields text.
        return WinsShelf::withLine(goal, row.facesOn).value_or(QString());
    case EngravingRole:
        return goal.engraving;
    case StepCountRole:
        return WinsShelf::stepCount(goal);
    case SpokenLabelRole:
        return WinsShelf::plaqueLabel(goal, row.facesOn);
    case PausedSinceRole:
        return WinsShelf::pausedSince(goal);
    case HelperRole:
        return QVariantMap{
            {QStringLiteral("shape"), HelperShapes::rawValue(goal.helper.shape)},
            {QStringLiteral("colour"), goal.helper.colour},
            {QStringLiteral("initial"), goal.helper.initial},
            {QStringLiteral("name"), goal.helper.name},
            {QStringLiteral("goalTitle"), goal.title},
        };
    case FacesOnRole:
        return row.facesOn;
    // An unknown role gives an invalid QVariant.
    default:
        return {};
    }
}

/*
 * Supplies the role names and per-role values through which views read the sidebar's goal rows.
 * The two functions must cover the same roles: a role missing from roleNames() has no name in a
 * delegate, and one missing from roleData() yields an invalid QVariant. ShellNav::goalRows() fills
 * the rows, and the goal id serves as their key.
 */
#include "app/nav/ShellGoalsModel.h"

QHash<int, QByteArray> ShellGoalsModel::roleNames() const
{
    return {
        {GoalIdRole, "goalId"},
        {TitleRole, "title"},
        {WordRole, "word"},
        {NeedsRole, "needs"},
        {LabelRole, "label"},
        {HelperShapeRole, "helperShape"},
        {HelperColourRole, "helperColour"},
        {HelperInitialRole, "helperInitial"},
        {HelperNameRole, "helperName"},
        {FaceStatusRole, "faceStatus"},
    };
}

QVariant ShellGoalsModel::roleData(const ShellGoalRow &row, int role) const
{
    switch (role) {
    case GoalIdRole:
        return row.id;
    case TitleRole:
        return row.title;
    case WordRole:
        return row.word;
    case NeedsRole:
        return row.needs;
    case LabelRole:
        return row.label;
    case HelperShapeRole:
        return row.helperShape;
    case HelperColourRole:
        return row.helperColour;
    case HelperInitialRole:
        return row.helperInitial;
    case HelperNameRole:
        return row.helperName;
    case FaceStatusRole:
        return row.faceStatus;
    }
    return {};
}

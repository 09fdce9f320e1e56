/*
 * Turns one helper row into the values a card reads by role: the helper's own fields, the wording
 * GroupAgentsCopy has for them, and how the card's last change went. roleNames and roleData have
 * to stay in step, since a role missing from the first has no name in QML and one missing from the
 * second reads as an invalid QVariant.
 */
#include "groups/GroupHelpersListModel.h"

#include "groups/GroupAgentsCopy.h"

QHash<int, QByteArray> GroupHelpersListModel::roleNames() const
{
    return {
        {HelperIdRole, "helperId"},
        {NameRole, "name"},
        {ShapeRole, "shape"},
        {ColourRole, "colour"},
        {PausedRole, "paused"},
        {AutonomyRole, "autonomy"},
        {AutonomyLabelRole, "autonomyLabel"},
        {AutonomyNoteRole, "autonomyNote"},
        {HasFloorRole, "hasFloor"},
        {FloorRole, "floor"},
        {UnreadableRole, "unreadable"},
        {WorkingRole, "working"},
        {NoteRole, "note"},
        {ClashRole, "clash"},
    };
}

QList<GroupFloorItem> GroupHelpersListModel::floorItems(const AgentFloor &floor)
{
    QList<GroupFloorItem> items;
    // GroupAgentsCopy decides which items there are and their order; `floor` only answers on or
    // off for each key.
    for (const auto &[key, title] : GroupAgentsCopy::floorItems()) {
        const bool on = floor.isOn(key);
        items << GroupFloorItem{key,
                                title,
                                on,
                                on ? GroupAgentsCopy::askMeFirst : GroupAgentsCopy::floorOff,
                                GroupAgentsCopy::askMeFirstAbout(title),
                                GroupAgentsCopy::floorState(on)};
    }
    return items;
}

QVariant GroupHelpersListModel::roleData(const GroupHelperRow &row, int role) const
{
    const GroupAgent &agent = row.agent;
    switch (role) {
    case HelperIdRole:
        return agent.id;
    case NameRole:
        return agent.name;
    case ShapeRole:
        return agent.shape;
    case ColourRole:
        return agent.colour;
    case PausedRole:
        return agent.paused;
    case AutonomyRole:
        return int(AgentAutonomy::Value(agent.autonomy));
    case AutonomyLabelRole:
        return GroupAgentsCopy::autonomyLabel(agent.autonomy);
    case AutonomyNoteRole:
        return GroupAgentsCopy::autonomyBlurb(agent.autonomy);
    case HasFloorRole:
        return agent.floor.has_value();
    case FloorRole:
        // A helper without a floor still gives a list, an empty one, so views get one type in both
        // cases; HasFloorRole tells them apart.
        return QVariant::fromValue(agent.floor ? floorItems(*agent.floor) : QList<GroupFloorItem>());
    case UnreadableRole:
        return agent.unreadable;
    case WorkingRole:
        return row.working;
    case NoteRole:
        return row.note;
    case ClashRole:
        return row.clash;
    }
    return {};
}

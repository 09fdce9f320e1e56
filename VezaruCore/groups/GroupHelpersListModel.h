#pragma once
#include "base/KeyedList.h"
#include "groups/GroupAgent.h"
#include "groups/GroupFloorItem.h"

#include <QList>

// One helper of the open group as its card shows it, with how the card's
// last change went.
struct GroupHelperRow
{
    GroupAgent agent;
    bool working = false; // a change started from the card is on its way
    QString note; // the sentence of the card's last failed change
    bool clash = false; // the last rename met a name clash
    bool operator==(const GroupHelperRow &) const = default;
};

// The open group's helpers in the service's order, unreadable rows in place
// (see KeyedList). `autonomy` is 0 (waits for a tap) or 1 (works on its own);
// `floor` lists the six ask-me-first items (GroupFloorItem).
class GroupHelpersListModel : public KeyedList<GroupHelperRow>
{
    Q_OBJECT

public:
    enum Role {
        HelperIdRole = Qt::UserRole + 1,
        NameRole,
        ShapeRole,
        ColourRole,
        PausedRole,
        AutonomyRole,
        AutonomyLabelRole,
        AutonomyNoteRole,
        HasFloorRole,
        FloorRole,
        UnreadableRole,
        WorkingRole,
        NoteRole,
        ClashRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    static QList<GroupFloorItem> floorItems(const AgentFloor &floor);

protected:
    QString keyOf(const GroupHelperRow &row) const override { return row.agent.id; }
    QVariant roleData(const GroupHelperRow &row, int role) const override;
};

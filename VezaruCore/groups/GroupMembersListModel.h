#pragma once
#include "base/KeyedList.h"
#include "groups/GroupPage.h"

// One row of the open group's people: the member and whether it is the person.
struct GroupMemberRow
{
    TeamMember member;
    bool isMe = false;
    bool changeRoles = false; // the page lets the person give this member another role
    bool remove = false; // ... or take them out of the group
    bool operator==(const GroupMemberRow &) const = default;
};

// The people of the open group, in the page's order (see KeyedList). Ranks
// are GroupListModel.Rank values.
class GroupMembersListModel : public KeyedList<GroupMemberRow>
{
    Q_OBJECT

public:
    enum Role {
        PersonIdRole = Qt::UserRole + 1,
        NameRole,
        RankRole,
        RankTitleRole,
        EmailRole,
        IsMeRole,
        NameLineRole,
        SpokenRole,
        InitialsRole,
        HasMenuRole,
        ChoicesRole, // the roles the menu offers, a list of GroupChoice (value: a Rank)
        CanRemoveRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    // The people of `page`; none without one.
    void update(const std::optional<GroupPage> &page);
    // Whether the row offers its menu: not the person's own, not an owner,
    // and the page grants changing roles or removing.
    static bool hasMenu(const GroupMemberRow &row);
    // The roles a member may be given: the invitable ones less their own.
    static QList<GroupRole> roleChoices(GroupRole current);

protected:
    QString keyOf(const GroupMemberRow &row) const override { return row.member.id; }
    QVariant roleData(const GroupMemberRow &row, int role) const override;
};

#pragma once
#include "base/KeyedList.h"
#include "groups/GroupPage.h"

// One row of the open group's people: the member and whether it is the person.
struct GroupMemberRow
{
    TeamMember member;
    bool isMe = false;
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
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    // The people of `page`; none without one.
    void update(const std::optional<GroupPage> &page);

protected:
    QString keyOf(const GroupMemberRow &row) const override { return row.member.id; }
    QVariant roleData(const GroupMemberRow &row, int role) const override;
};

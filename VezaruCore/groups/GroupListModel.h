#pragma once
#include "base/KeyedList.h"
#include "groups/TeamGroup.h"

// The person's groups in the service's order (see KeyedList).
class GroupListModel : public KeyedList<TeamGroup>
{
    Q_OBJECT

public:
    // The person's role in a group, for views.
    enum class Rank { Owner, Manager, Member, Guest };
    Q_ENUM(Rank)
    enum Role {
        GroupIdRole = Qt::UserRole + 1,
        NameRole,
        DescriptionRole,
        IconRole,
        RankRole,
        RankTitleRole,
        MemberCountRole,
        UnreadRole,
        CanChatRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    static Rank rankOf(GroupRole role);
    static GroupRole roleOf(Rank rank);

protected:
    QString keyOf(const TeamGroup &group) const override { return group.id; }
    QVariant roleData(const TeamGroup &group, int role) const override;
};

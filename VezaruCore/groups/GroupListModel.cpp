/*
 * Serves the group rows to views and translates between GroupRole, which the data carries, and
 * Rank, the enum views can name. GroupMembersListModel and GroupPageState use the same two
 * translations, so a new role needs a case in both directions.
 */
#include "groups/GroupListModel.h"

QHash<int, QByteArray> GroupListModel::roleNames() const
{
    return {
        {GroupIdRole, "groupId"},
        {NameRole, "name"},
        {DescriptionRole, "description"},
        {IconRole, "icon"},
        {RankRole, "rank"},
        {RankTitleRole, "rankTitle"},
        {MemberCountRole, "memberCount"},
        {UnreadRole, "unread"},
        {CanChatRole, "canChat"},
    };
}

GroupListModel::Rank GroupListModel::rankOf(GroupRole role)
{
    switch (role) {
    case GroupRole::owner:
        return Rank::Owner;
    case GroupRole::manager:
        return Rank::Manager;
    case GroupRole::member:
        return Rank::Member;
    case GroupRole::guest:
        // Guest leaves the switch, so a role without a case also ends as the lowest rank.
        break;
    }
    return Rank::Guest;
}

GroupRole GroupListModel::roleOf(Rank rank)
{
    switch (rank) {
    case Rank::Owner:
        return GroupRole::owner;
    case Rank::Manager:
        return GroupRole::manager;
    case Rank::Member:
        return GroupRole::member;
    case Rank::Guest:
        // GroupPageState casts a plain int from QML to Rank; a number outside the enum, such as 7,
        // becomes a guest here.
        break;
    }
    return GroupRole::guest;
}

QVariant GroupListModel::roleData(const TeamGroup &group, int role) const
{
    switch (role) {
    case GroupIdRole:
        return group.id;
    case NameRole:
        return group.name;
    case DescriptionRole:
        return group.description;
    case IconRole:
        return group.icon;
    case RankRole:
        return int(rankOf(group.role));
    case RankTitleRole:
        return group.role.title();
    case MemberCountRole:
        return group.memberCount;
    case UnreadRole:
        return group.unread;
    case CanChatRole:
        return group.canChat();
    }
    return {};
}

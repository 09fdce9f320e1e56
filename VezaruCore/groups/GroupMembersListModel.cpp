#include "groups/GroupMembersListModel.h"

#include "groups/GroupListModel.h"

QHash<int, QByteArray> GroupMembersListModel::roleNames() const
{
    return {
        {PersonIdRole, "personId"},   {NameRole, "name"},   {RankRole, "rank"},
        {RankTitleRole, "rankTitle"}, {EmailRole, "email"}, {IsMeRole, "isMe"},
    };
}

void GroupMembersListModel::update(const std::optional<GroupPage> &page)
{
    QList<GroupMemberRow> rows;
    if (page) {
        rows.reserve(page->members.size());
        for (const TeamMember &member : page->members)
            rows.append({member, !page->meId.isEmpty() && member.id == page->meId});
    }
    apply(std::move(rows));
}

QVariant GroupMembersListModel::roleData(const GroupMemberRow &row, int role) const
{
    switch (role) {
    case PersonIdRole:
        return row.member.id;
    case NameRole:
        return row.member.name;
    case RankRole:
        return int(GroupListModel::rankOf(row.member.role));
    case RankTitleRole:
        return row.member.role.title();
    case EmailRole:
        return row.member.email.value_or(QString());
    case IsMeRole:
        return row.isMe;
    }
    return {};
}

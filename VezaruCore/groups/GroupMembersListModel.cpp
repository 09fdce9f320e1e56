/*
 * Makes one row for each person of a loaded GroupPage and answers the views' roles from it. update
 * copies the page's two grants into every row, so hasMenu and roleData need nothing but the row
 * itself.
 */
#include "groups/GroupMembersListModel.h"

#include "groups/GroupChoice.h"
#include "groups/GroupListModel.h"
#include "groups/GroupText.h"
#include "groups/GroupsCopyPage.h"

QHash<int, QByteArray> GroupMembersListModel::roleNames() const
{
    return {
        {PersonIdRole, "personId"}, {NameRole, "name"},       {RankRole, "rank"},         {RankTitleRole, "rankTitle"},
        {EmailRole, "email"},       {IsMeRole, "isMe"},       {NameLineRole, "nameLine"}, {SpokenRole, "spoken"},
        {InitialsRole, "initials"}, {HasMenuRole, "hasMenu"}, {ChoicesRole, "choices"},   {CanRemoveRole, "canRemove"},
    };
}

void GroupMembersListModel::update(const std::optional<GroupPage> &page)
{
    QList<GroupMemberRow> rows;
    if (page) {
        rows.reserve(page->members.size());
        // An empty meId marks nobody as the person, even a member whose own id is empty.
        for (const TeamMember &member : page->members)
            rows.append(
                {member, !page->meId.isEmpty() && member.id == page->meId, page->can.changeRoles, page->can.remove});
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
    case NameLineRole:
        // The explicit QString gives both arms one type, even where + yields a QStringBuilder.
        return row.isMe ? QString(row.member.name + GroupsCopy::youSuffix) : row.member.name;
    case SpokenRole:
        return QString(row.member.name + (row.isMe ? QStringLiteral(", you") : QString()) + QStringLiteral(", ")
                       + row.member.role.title());
    case InitialsRole:
        return GroupText::initials(row.member.name);
    case HasMenuRole:
        return hasMenu(row);
    case ChoicesRole: {
        QList<GroupChoice> choices;
        // Rows without a menu, such as an owner's, can still carry choices; HasMenuRole is what
        // keeps the menu off. With only `remove` granted, the menu stands and this list is empty.
        if (row.changeRoles) {
            for (const GroupRole role : roleChoices(row.member.role))
                choices.append({int(GroupListModel::rankOf(role)), GroupsCopy::makeRole(role)});
        }
        return QVariant::fromValue(choices);
    }
    case CanRemoveRole:
        return row.remove;
    }
    return {};
}

bool GroupMembersListModel::hasMenu(const GroupMemberRow &row)
{
    return !row.isMe && row.member.role != GroupRole::owner && (row.changeRoles || row.remove);
}

QList<GroupRole> GroupMembersListModel::roleChoices(GroupRole current)
{
    QList<GroupRole> choices = GroupRole::invitable();
    // A current role that is not among the invitable ones takes nothing out, so the full list is
    // offered.
    choices.removeIf([&](GroupRole role) { return role == current; });
    return choices;
}

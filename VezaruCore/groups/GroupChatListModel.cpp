#include "groups/GroupChatListModel.h"

QHash<int, QByteArray> GroupChatListModel::roleNames() const
{
    return {
        {LineIdRole, "lineId"},
        {AuthorIdRole, "authorId"},
        {AuthorNameRole, "authorName"},
        {TextRole, "text"},
        {DateRole, "date"},
        {IsMineRole, "isMine"},
        {StateRole, "sendState"},
        {FailureRole, "failure"},
        {HiddenRole, "hidden"},
        {RemovedRole, "removed"},
        {IsHelperRole, "isHelper"},
        {HelperNameRole, "helperName"},
        {HelperColourRole, "helperColour"},
        {HelperShapeRole, "helperShape"},
        {UntrustedRole, "untrusted"},
        {CanReportRole, "canReport"},
        {CanBlockRole, "canBlock"},
        {CanRemoveRole, "canRemove"},
    };
}

void GroupChatListModel::update(const GroupsModel &groups)
{
    const QList<GroupsModel::Line> lines = groups.lines();
    QList<GroupChatRow> rows;
    rows.reserve(lines.size());
    for (const GroupsModel::Line &line : lines)
        rows.append({line, groups.canRemove(line)});
    apply(std::move(rows));
}

std::optional<GroupsModel::Line> GroupChatListModel::line(const QString &lineId) const
{
    const int row = indexOf(lineId);
    return row < 0 ? std::nullopt : std::optional(rows()[row].line);
}

static GroupChatListModel::State chatStateOf(GroupsModel::Line::State::Kind kind)
{
    switch (kind) {
    case GroupsModel::Line::State::sending:
        return GroupChatListModel::State::Sending;
    case GroupsModel::Line::State::failed:
        return GroupChatListModel::State::Failed;
    case GroupsModel::Line::State::sent:
        break;
    }
    return GroupChatListModel::State::Sent;
}

QVariant GroupChatListModel::roleData(const GroupChatRow &row, int role) const
{
    const GroupsModel::Line &line = row.line;
    switch (role) {
    case LineIdRole:
        return line.id;
    case AuthorIdRole:
        return line.authorId;
    case AuthorNameRole:
        return line.authorName;
    case TextRole:
        return line.text;
    case DateRole:
        return line.date;
    case IsMineRole:
        return line.isMine;
    case StateRole:
        return int(chatStateOf(line.state.kind));
    case FailureRole:
        return line.state.text;
    case HiddenRole:
        return line.hidden;
    case RemovedRole:
        return line.removed;
    case IsHelperRole:
        return line.kind == AuthorKind::agent;
    case HelperNameRole:
        return line.agent ? line.agent->name : QString();
    case HelperColourRole:
        return line.agent ? line.agent->colour : QString();
    case HelperShapeRole:
        return line.agent ? line.agent->shape : QString();
    case UntrustedRole:
        return line.untrusted;
    case CanReportRole:
        return line.canReport();
    case CanBlockRole:
        return line.canBlock();
    case CanRemoveRole:
        return row.canRemove;
    }
    return {};
}

#pragma once
#include "base/KeyedList.h"
#include "groups/GroupsModel.h"

// One line of the open group's chat with what the person may do with it.
struct GroupChatRow
{
    GroupsModel::Line line;
    bool canRemove = false;
    bool operator==(const GroupChatRow &) const = default;
};

// The open group's chat: the service's messages, then the person's own still
// on their way, oldest first (see KeyedList).
class GroupChatListModel : public KeyedList<GroupChatRow>
{
    Q_OBJECT

public:
    enum class State { Sending, Sent, Failed };
    Q_ENUM(State)
    enum Role {
        LineIdRole = Qt::UserRole + 1,
        AuthorIdRole,
        AuthorNameRole,
        TextRole,
        DateRole,
        IsMineRole,
        StateRole,
        FailureRole,
        HiddenRole,
        RemovedRole,
        IsHelperRole,
        HelperNameRole,
        HelperColourRole,
        HelperShapeRole,
        UntrustedRole,
        CanReportRole,
        CanBlockRole,
        CanRemoveRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    void update(const GroupsModel &groups);
    // The line of `lineId` as the model holds it, or none.
    std::optional<GroupsModel::Line> line(const QString &lineId) const;

protected:
    QString keyOf(const GroupChatRow &row) const override { return row.line.id; }
    QVariant roleData(const GroupChatRow &row, int role) const override;
};

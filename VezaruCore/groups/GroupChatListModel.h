#pragma once
#include "base/KeyedList.h"
#include "groups/GroupsModel.h"

#include <QTimeZone>

// One line of the open group's chat with what the person may do with it.
struct GroupChatRow
{
    GroupsModel::Line line;
    bool canRemove = false;
    QString day; // the day header above the line; empty: none
    bool first = true; // opens a run of one author's lines
    bool last = true; // closes it
    QString time; // the time under the line
    QString spoken; // what a screen reader says for the line
    QString linked; // the text for styled display: escaped, web links only when trusted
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
        DayHeaderRole,
        FirstRole,
        LastRole,
        TimeLabelRole,
        SpokenRole,
        LinkedTextRole,
        InitialsRole,
        HelperLayoutRole,
        HelperTintRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    void update(const GroupsModel &groups);
    // The rows of `lines` as of `now` in `zone`: day headers, runs of one
    // author (a helper's lines never join a person's, nor another helper's;
    // more than 300 s apart starts a new run), times and spoken labels.
    static QList<GroupChatRow> rowsOf(const QList<GroupsModel::Line> &lines, const QDateTime &now,
                                      const QTimeZone &zone);
    // What a screen reader says for a line, given its time label.
    static QString spokenOf(const GroupsModel::Line &line, const QString &time);
    // The line of `lineId` as the model holds it, or none.
    std::optional<GroupsModel::Line> line(const QString &lineId) const;
    // Whether the line at `row` is the person's own (false out of range).
    Q_INVOKABLE bool isMineAt(int row) const;

protected:
    QString keyOf(const GroupChatRow &row) const override { return row.line.id; }
    QVariant roleData(const GroupChatRow &row, int role) const override;
};

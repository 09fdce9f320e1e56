#pragma once
#include "base/KeyedList.h"
#include "groups/GroupPersonChoice.h"

#include <QList>

// One task of a goal as its row shows it: the words and rights worked out
// once from the task, the page and the helpers model.
struct GroupTaskRow
{
    QString taskId;
    bool unreadable = false;
    QString title;
    QString details;
    int state = 0; // GroupTaskState value
    QString stateWord;
    int stateTone = 0; // GroupTasksListModel::Tone
    bool isDone = false;
    bool needsYou = false; // shown only to the owner and managers
    bool isMine = false; // the helpers model's own assignee rule
    QString assigneeLabel; // "You", the person's name or "Someone"
    QString dotName; // never "You"
    QString dueText; // "Due Mar 5", "Late, Due Mar 5", "No date" or empty
    bool late = false;
    QString dueDay; // the valid due day text, or empty
    QString reason; // declined only
    bool canAccept = false;
    bool canMarkDone = false;
    bool canDecline = false;
    bool canReassign = false;
    bool canRedate = false;
    QList<GroupPersonChoice> reassignTo; // labelled by name alone
    bool working = false;
    QString note;
    bool operator==(const GroupTaskRow &) const = default;
};

// The tasks of one goal of the open group, in the model's order (see KeyedList).
class GroupTasksListModel : public KeyedList<GroupTaskRow>
{
    Q_OBJECT

public:
    enum Tone { Calm, Alert, Jade };
    Q_ENUM(Tone)
    enum Role {
        TaskIdRole = Qt::UserRole + 1,
        UnreadableRole,
        TitleRole,
        DetailsRole,
        StateRole,
        StateWordRole,
        StateToneRole,
        IsDoneRole,
        NeedsYouRole,
        IsMineRole,
        AssigneeLabelRole,
        DotNameRole,
        DueTextRole,
        LateRole,
        DueDayRole,
        ReasonRole,
        CanAcceptRole,
        CanMarkDoneRole,
        CanDeclineRole,
        CanReassignRole,
        CanRedateRole,
        ReassignToRole,
        WorkingRole,
        NoteRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const GroupTaskRow &row) const override { return row.taskId; }
    QVariant roleData(const GroupTaskRow &row, int role) const override;
};

/*
 * Exposes the fields of a task row to QML by role. roleNames() gives the name a delegate uses, and
 * roleData() returns the matching field as it stands, since the row was worked out beforehand. A
 * new field needs the enum entry, a name and a case here: without the name QML cannot reach it,
 * and without the case it reads as undefined.
 */
#include "groups/GroupTasksListModel.h"

QHash<int, QByteArray> GroupTasksListModel::roleNames() const
{
    // The state goes out as "taskState" because QML items already have a "state" property that it
    // would clash with.
    return {
        {TaskIdRole, "taskId"},
        {UnreadableRole, "unreadable"},
        {TitleRole, "title"},
        {DetailsRole, "details"},
        {StateRole, "taskState"},
        {StateWordRole, "stateWord"},
        {StateToneRole, "stateTone"},
        {IsDoneRole, "isDone"},
        {NeedsYouRole, "needsYou"},
        {IsMineRole, "isMine"},
        {AssigneeLabelRole, "assigneeLabel"},
        {DotNameRole, "dotName"},
        {DueTextRole, "dueText"},
        {LateRole, "late"},
        {DueDayRole, "dueDay"},
        {ReasonRole, "reason"},
        {CanAcceptRole, "canAccept"},
        {CanMarkDoneRole, "canMarkDone"},
        {CanDeclineRole, "canDecline"},
        {CanReassignRole, "canReassign"},
        {CanRedateRole, "canRedate"},
        {ReassignToRole, "reassignTo"},
        {WorkingRole, "working"},
        {NoteRole, "note"},
    };
}

QVariant GroupTasksListModel::roleData(const GroupTaskRow &row, int role) const
{
    switch (role) {
    case TaskIdRole:
        return row.taskId;
    case UnreadableRole:
        return row.unreadable;
    case TitleRole:
        return row.title;
    case DetailsRole:
        return row.details;
    case StateRole:
        // A plain number in enum order, from open as 0 to unknown as 4, so reordering
        // GroupTaskState changes what QML receives.
        return row.state;
    case StateWordRole:
        return row.stateWord;
    case StateToneRole:
        return row.stateTone;
    case IsDoneRole:
        return row.isDone;
    case NeedsYouRole:
        return row.needsYou;
    case IsMineRole:
        return row.isMine;
    case AssigneeLabelRole:
        return row.assigneeLabel;
    case DotNameRole:
        return row.dotName;
    case DueTextRole:
        return row.dueText;
    case LateRole:
        return row.late;
    case DueDayRole:
        return row.dueDay;
    case ReasonRole:
        return row.reason;
    case CanAcceptRole:
        return row.canAccept;
    case CanMarkDoneRole:
        return row.canMarkDone;
    case CanDeclineRole:
        return row.canDecline;
    case CanReassignRole:
        return row.canReassign;
    case CanRedateRole:
        return row.canRedate;
    case ReassignToRole:
        // QVariant has no constructor for a list of this type, so it is wrapped by fromValue().
        // QML reads each choice through its gadget properties.
        return QVariant::fromValue(row.reassignTo);
    case WorkingRole:
        return row.working;
    case NoteRole:
        return row.note;
    }
    return {};
}

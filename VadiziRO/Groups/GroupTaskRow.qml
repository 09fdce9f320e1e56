pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One task in its goal's card: title and state, who it is for and its day,
// details, the reason it was turned down, and what the person may do with
// it (the area decides; the row only lays out and forwards).
Column {
    id: task
    objectName: "taskRow_" + (row ? row.taskId : "")
    property var row: null
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    property bool declining: false
    property string reason: ""
    readonly property bool reasonGiven: reason.trim().length > 0
    topPadding: 12
    bottomPadding: 12
    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: row ? row.title : ""

    // Title, "Needs you" and the state word.
    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, stateChip.height)
        CalmText {
            id: title
            objectName: "taskTitle"
            width: parent.width - chips.width - 8
            text: task.row.title
            // A done task's title is struck through.
            font: {
                const struck = Calm.font(Calm.Semibold, Calm.Body, 16, Calm.textScale);
                struck.strikeout = task.row.isDone;
                return struck;
            }
        }
        Row {
            id: chips
            anchors.right: parent.right
            spacing: 8
            StateChip {
                objectName: "taskNeedsYou"
                visible: task.row.needsYou
                text: HelperWords.needsYou
                tone: GroupTasksListModel.Alert
            }
            StateChip {
                id: stateChip
                objectName: "taskState"
                text: task.row.stateWord
                tone: task.row.stateTone
            }
        }
    }

    // Who and when.
    Row {
        spacing: 8
        PersonDot {
            name: task.row.dotName
            size: 22
            anchors.verticalCenter: parent.verticalCenter
        }
        CalmText {
            objectName: "taskAssignee"
            text: task.row.assigneeLabel
            wrapMode: Text.NoWrap
            font: Calm.footnote
            color: Calm.slate
            anchors.verticalCenter: parent.verticalCenter
        }
        StateChip {
            objectName: "taskLate"
            visible: task.row.late
            text: task.row.dueText
            tone: GroupTasksListModel.Alert
            anchors.verticalCenter: parent.verticalCenter
        }
        CalmText {
            objectName: "taskDue"
            visible: !task.row.late && task.row.dueText.length > 0
            text: task.row.dueText
            wrapMode: Text.NoWrap
            font: Calm.footnote
            color: Calm.slate
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    CalmText {
        objectName: "taskDetails"
        visible: task.row.details.length > 0
        width: parent.width
        text: task.row.details
        maximumLineCount: 4
        elide: Text.ElideRight
        font: Calm.subhead
        color: Calm.slate
    }
    CalmText {
        objectName: "taskReason"
        visible: task.row.reason.length > 0
        width: parent.width
        text: task.row.reason
        font: Calm.footnote
        color: Calm.slate
    }

    // The actions: the first three from the leading end, "Change who" and
    // "Change date" at the trailing end; they wrap onto further lines when narrow.
    WrapRow {
        id: actions
        objectName: "taskActions"
        visible: !task.declining
        enabled: !task.row.working
        width: parent.width
        height: implicitHeight
        spacing: 8
        lineSpacing: 6
        opacity: enabled ? 1 : 0.6
        CalmButton {
            objectName: "taskAccept"
            visible: task.row.canAccept
            kind: Buttons.Kind.Primary
            text: HelperWords.accept
            onClicked: task.area.acceptTask(task.row.taskId)
        }
        CalmButton {
            objectName: "taskMarkDone"
            visible: task.row.canMarkDone
            kind: task.row.canAccept ? Buttons.Kind.Secondary : Buttons.Kind.Primary
            text: HelperWords.markDone
            onClicked: task.area.markTaskDone(task.row.taskId)
        }
        CalmButton {
            objectName: "taskDecline"
            visible: task.row.canDecline
            kind: Buttons.Kind.Secondary
            text: HelperWords.decline
            onClicked: {
                task.declining = true
                task.area.openDecline(task.row.taskId)
            }
        }
        CalmButton {
            id: changeWho
            objectName: "taskChangeWho"
            visible: task.row.canReassign
            WrapRow.trailing: true
            kind: Buttons.Kind.Quiet
            text: HelperWords.changeWho
            onClicked: whoMenu.open()
            MenuPopup {
                id: whoMenu
                objectName: "taskWhoMenu"
                y: changeWho.height
                // Templates give a popup no size of their own: its content's, padded.
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                padding: 6
                background: DialogSurface {}
                contentItem: Column {
                    Repeater {
                        model: task.row.reassignTo
                        delegate: CalmButton {
                            required property groupPersonChoice modelData
                            objectName: "taskWho_" + modelData.personId
                            kind: Buttons.Kind.Quiet
                            text: modelData.label
                            onClicked: {
                                whoMenu.close()
                                task.area.reassignTask(task.row.taskId, modelData.personId)
                            }
                        }
                    }
                }
            }
        }
        CalmButton {
            id: changeDate
            objectName: "taskChangeDate"
            visible: task.row.canRedate
            WrapRow.trailing: true
            kind: Buttons.Kind.Quiet
            text: HelperWords.changeDate
            onClicked: datePopover.open()
            DatePopover {
                id: datePopover
                taskId: task.row.taskId
                dueDay: task.row.dueDay
            }
        }
    }

    // The turn-down form.
    Column {
        objectName: "taskDeclineForm"
        visible: task.declining
        width: parent.width
        spacing: 8
        CalmText {
            width: parent.width
            text: HelperWords.declinePrompt
            font: Calm.footnote
            color: Calm.slate
        }
        TaskField {
            objectName: "taskReasonField"
            width: parent.width
            lines: 1
            maxLines: 3
            placeholder: HelperWords.declinePrompt
            text: task.reason
            onTextChanged: if (task.reason !== text) task.reason = text
        }
        Row {
            spacing: 8
            CalmButton {
                objectName: "taskSendDecline"
                kind: Buttons.Kind.Primary
                enabled: !task.row.working && task.reasonGiven
                text: HelperWords.send
                onClicked: task.area.declineTask(task.row.taskId, task.reason)
            }
            CalmButton {
                objectName: "taskCancelDecline"
                kind: Buttons.Kind.Quiet
                text: HelperWords.cancel
                onClicked: {
                    task.declining = false
                    task.reason = ""
                }
            }
        }
    }

    CalmText {
        objectName: "taskNote"
        visible: task.row.note.length > 0
        width: parent.width
        text: task.row.note
        font: Calm.footnote
        color: Calm.alert
        Accessible.name: HelperWords.problem + text
    }

    Connections {
        target: task.area
        function onDone(what, id, problem) {
            if (what === GroupHelpersArea.Action.Decline && task.row && id === task.row.taskId && problem.length === 0) {
                task.declining = false
                task.reason = ""
            }
        }
    }
}

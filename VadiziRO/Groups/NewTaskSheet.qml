pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import VadiziRO

// Handing out a new task within a goal: title, details, who it is for and
// an optional due day. The area checks the draft and creates the task; the
// sheet closes when it was created and shows the sentence when it was not.
HelperSheet {
    id: sheet
    objectName: "newTaskSheet"
    property string goalId
    property string goalTitle
    property string title: ""
    property string details: ""
    property string assignee: ""
    property bool hasDate: false
    property string day: ""
    property bool busy: false
    property string error: ""
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    readonly property string due: hasDate ? day : ""
    readonly property bool ready: area.taskDraftOk(title, details, assignee, due)
    preferredWidth: 500
    preferredHeight: 560
    held: busy
    accessibleName: HelperWords.newTask

    function send() {
        if (busy || !ready)
            return
        busy = true
        error = ""
        area.createTask(goalId, title, details, assignee, due)
    }

    // Each showing starts afresh.
    onAboutToShow: {
        title = ""
        details = ""
        assignee = ""
        hasDate = false
        day = area.today()
        busy = false
        error = ""
        dayGrid.monthOffset = 0
        dayGrid.anchorDay = day
        dayGrid.selected = day
        titleField.text = ""
        detailsField.text = ""
        titleField.focusField()
    }
    Connections {
        target: sheet.area
        enabled: sheet.busy
        function onDone(what, id, problem) {
            if (what !== GroupHelpersArea.Action.CreateTask || id !== sheet.goalId)
                return
            sheet.busy = false
            if (problem.length === 0)
                sheet.close()
            else
                sheet.error = problem
        }
    }

    Column {
        width: parent.width
        spacing: 18
        Column {
            width: parent.width
            spacing: 6
            CalmText {
                objectName: "newTaskTitle"
                text: HelperWords.newTask
                wrapMode: Text.NoWrap
                font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmText {
                objectName: "newTaskGoal"
                width: parent.width
                text: sheet.goalTitle
                font: Calm.subhead
                color: Calm.slate
            }
        }
        Column {
            width: parent.width
            spacing: 6
            CalmText {
                text: HelperWords.task
                wrapMode: Text.NoWrap
                font: Calm.subheadStrong
            }
            TaskField {
                id: titleField
                objectName: "newTaskTitleField"
                width: parent.width
                placeholder: HelperWords.taskTitlePrompt
                onTextChanged: sheet.title = text
                onAccepted: sheet.send()
            }
        }
        Column {
            width: parent.width
            spacing: 6
            CalmText {
                text: HelperWords.details
                wrapMode: Text.NoWrap
                font: Calm.subheadStrong
            }
            TaskField {
                id: detailsField
                objectName: "newTaskDetailsField"
                width: parent.width
                lines: 2
                maxLines: 4
                placeholder: HelperWords.taskDetailsPrompt
                onTextChanged: sheet.details = text
            }
        }
        Column {
            width: parent.width
            spacing: 6
            CalmText {
                text: HelperWords.assigneePrompt
                wrapMode: Text.NoWrap
                font: Calm.subheadStrong
            }
            Flow {
                objectName: "newTaskPeople"
                width: parent.width
                spacing: 8
                Accessible.role: Accessible.List
                Accessible.name: HelperWords.assigneePrompt
                Repeater {
                    model: sheet.area.assignees
                    delegate: ActionButton {
                        id: person
                        required property groupPersonChoice modelData
                        readonly property bool chosen: sheet.assignee === modelData.personId
                        objectName: "newTaskPerson_" + modelData.personId
                        width: personText.implicitWidth + 28
                        height: 36 * Calm.textScale
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.label
                        Accessible.checked: person.chosen
                        focusRadius: height / 2
                        onClicked: sheet.assignee = person.modelData.personId
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: person.chosen ? Calm.secondaryFill : Calm.card
                            border.width: person.chosen ? 1.5 : 1
                            border.color: person.chosen ? Calm.jade : Calm.cardEdge
                        }
                        CalmText {
                            id: personText
                            anchors.centerIn: parent
                            text: person.modelData.label
                            wrapMode: Text.NoWrap
                            font: Calm.font(person.chosen ? Calm.Semibold : Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                            color: person.chosen ? Calm.ink : Calm.slate
                        }
                    }
                }
            }
        }
        Column {
            width: parent.width
            spacing: 10
            Row {
                spacing: 10
                CalmSwitch {
                    objectName: "newTaskHasDate"
                    checked: sheet.hasDate
                    Accessible.name: HelperWords.dueDate
                    anchors.verticalCenter: parent.verticalCenter
                    onFlipped: on => sheet.hasDate = on
                }
                CalmText {
                    text: HelperWords.dueDate
                    wrapMode: Text.NoWrap
                    anchors.verticalCenter: parent.verticalCenter
                }
                CalmText {
                    objectName: "newTaskDayLabel"
                    visible: sheet.hasDate
                    text: sheet.area.dayLabel(sheet.day)
                    wrapMode: Text.NoWrap
                    font: Calm.bodyStrong
                    color: Calm.jadeText
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            TaskDayGrid {
                id: dayGrid
                objectName: "newTaskDays"
                visible: sheet.hasDate
                // At the larger text sizes a week fills the sheet's width, no more.
                cell: Math.min(38 * Calm.textScale, parent.width / 7)
                selected: sheet.day
                onSelectedChanged: sheet.day = selected
            }
        }
        StatusLine {
            objectName: "newTaskError"
            width: parent.width
            kind: StatusLine.Problem
            problemPrefix: HelperWords.problem
            text: sheet.error
        }
    }
    // Cancel and Add stay in view while the content above scrolls.
    footer: Item {
        width: parent.width
        implicitHeight: add.implicitHeight
        height: implicitHeight
        Row {
            anchors.right: parent.right
            spacing: 8
            CalmButton {
                objectName: "newTaskCancel"
                kind: Buttons.Kind.Quiet
                enabled: !sheet.busy
                text: HelperWords.cancel
                anchors.verticalCenter: parent.verticalCenter
                onClicked: sheet.close()
            }
            BusyButton {
                id: add
                objectName: "newTaskAdd"
                kind: Buttons.Kind.Primary
                enabled: !sheet.busy && sheet.ready
                busy: sheet.busy
                title: HelperWords.addTask
                anchors.verticalCenter: parent.verticalCenter
                onClicked: sheet.send()
            }
        }
    }
}

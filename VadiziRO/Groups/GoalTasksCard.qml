import QtQuick
import VadiziRO

// One goal of the group with its tasks: the title, its due chip, "New task"
// for the owner and the managers, then the loading lines, the failure note,
// the empty note or the task rows.
Item {
    id: card
    objectName: "goalTasksCard_" + goalId
    required property string goalId
    required property string title
    required property string dueChip
    required property int load
    required property string problem
    required property QtObject tasks
    required property int taskCount
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    readonly property bool canAssign: area.canAssign
    signal addTask()
    implicitHeight: column.implicitHeight + 36
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    CardSurface {
        anchors.fill: parent
        radius: 24
    }
    Column {
        id: column
        x: 18
        y: 18
        width: parent.width - 36
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(goalTitle.implicitHeight, newTask.visible ? newTask.implicitHeight : 0)
            Row {
                width: parent.width - (newTask.visible ? newTask.width + 8 : 0)
                spacing: 10
                anchors.verticalCenter: parent.verticalCenter
                CalmText {
                    id: goalTitle
                    objectName: "goalTitle"
                    width: Math.min(implicitWidth, parent.width - (chip.visible ? chip.width + 10 : 0))
                    text: card.title
                    font: Calm.font(Calm.Semibold, Calm.Title3, 20, Calm.textScale)
                    Accessible.role: Accessible.Heading
                }
                StateChip {
                    id: chip
                    objectName: "goalDueChip"
                    visible: card.dueChip.length > 0
                    text: card.dueChip
                    tone: GroupTasksListModel.Calm
                    anchors.verticalCenter: goalTitle.verticalCenter
                }
            }
            CalmButton {
                id: newTask
                objectName: "goalNewTask"
                visible: card.canAssign
                kind: Buttons.Kind.Secondary
                symbol: "plus"
                text: HelperWords.newTask
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: card.addTask()
            }
        }

        SkeletonLines {
            objectName: "goalLoading"
            visible: card.load === GroupsModel.Idle || (card.load === GroupsModel.Loading && card.taskCount === 0)
            width: parent.width
            lines: 2
            label: HelperWords.loadingTasks
        }
        NoteCard {
            objectName: "goalFailed"
            visible: card.load === GroupsModel.Failed && card.taskCount === 0
            width: parent.width
            text: card.problem
            action: HelperWords.tryAgain
            onActed: card.area.reloadGoal(card.goalId)
        }
        Column {
            objectName: "goalNoTasks"
            visible: card.load === GroupsModel.Ready && card.taskCount === 0
            width: parent.width
            spacing: 4
            CalmText {
                width: parent.width
                text: card.canAssign ? HelperWords.noTasksTitle : HelperWords.nothingAssigned
                wrapMode: Text.NoWrap
                font: Calm.subheadStrong
            }
            CalmText {
                visible: card.canAssign
                width: parent.width
                text: HelperWords.noTasksBody
                font: Calm.footnote
                color: Calm.slate
            }
        }
        Column {
            objectName: "goalTaskList"
            visible: card.load !== GroupsModel.Idle && card.taskCount > 0
            width: parent.width
            Repeater {
                model: card.tasks
                // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
                // qmllint disable unqualified
                delegate: Column {
                    id: entry
                    required property var model
                    required property int index
                    required property string taskId
                    required property bool unreadable
                    width: parent ? parent.width : 0
                    Rectangle {
                        visible: entry.index > 0
                        width: parent.width
                        height: 1
                        color: Calm.divider
                    }
                    UnreadableRow {
                        objectName: "unreadableTask_" + entry.taskId
                        visible: entry.unreadable
                        width: parent.width
                        framed: false
                        text: HelperWords.unreadableTask
                    }
                    Loader {
                        active: !entry.unreadable
                        width: parent.width
                        sourceComponent: GroupTaskRow {
                            row: entry.model
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}

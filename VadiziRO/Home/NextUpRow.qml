import QtQuick
import VadiziRO

// One due step: "Mark done", its title and where it stands. Assistive
// technologies meet the row as one list item with the action "Mark done",
// and its "Mark done" button inside it.
AccessibleRow {
    id: root
    required property string rowId
    required property string goalId
    required property string taskId
    required property string title
    required property string detail
    required property bool overdue
    required property int index
    objectName: "nextUp_" + rowId
    SteadyList.rowId: "next/" + goalId + "/" + taskId
    implicitHeight: Math.max(44, texts.implicitHeight + 20)
    Accessible.name: spokenName
    spokenName: title + ", " + detail
    controls: [doneButton]
    actionNames: [HomeWords.markDone]
    onActionTriggered: AppModel.home.markDone(root.goalId, root.taskId)

    Rectangle {
        visible: root.index > 0
        x: 50
        width: root.width - 50
        height: 1
        color: Calm.divider
    }
    SteadyControl {
        id: done
        objectName: "nextUpDone_" + root.rowId
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        verb: "markDone"
        tapKey: "done/" + root.goalId + "/" + root.taskId
        ActionButton {
            id: doneButton
            implicitWidth: 44
            implicitHeight: 44
            Accessible.role: Accessible.Button
            Accessible.name: HomeWords.markDonePrefix + root.title
            onClicked: AppModel.home.markDone(root.goalId, root.taskId)
            contentItem: Item {
                CalmIcon {
                    anchors.centerIn: parent
                    symbol: "circle"
                    color: Calm.jadeText
                    size: 22 * Calm.textScale
                }
            }
        }
    }
    Column {
        id: texts
        x: done.x + done.width + 12
        width: root.width - x - 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        CalmText {
            objectName: "nextUpTitle_" + root.rowId
            width: parent.width
            text: root.title
            Accessible.ignored: true
        }
        CalmText {
            objectName: "nextUpDetail_" + root.rowId
            width: parent.width
            text: root.detail
            font: Calm.footnote
            color: root.overdue ? Calm.alert : Calm.slate
            Accessible.ignored: true
        }
    }
}

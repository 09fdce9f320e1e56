pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A month calendar of task days, past days included. `selected` is a day
// text ("yyyy-MM-dd"); tapping a day changes it.
Column {
    id: root
    objectName: "taskDayGrid"
    property string selected
    property int monthOffset: 0
    property string anchorDay: ""
    readonly property var month: AppModel.groups.helpers.calendarMonth(anchorDay, monthOffset)
    property real cell: 38 * Calm.textScale
    width: 7 * cell
    spacing: 6
    Accessible.role: Accessible.Grouping
    Accessible.name: HelperWords.dueDate
    Component.onCompleted: anchorDay = selected

    Item {
        width: parent.width
        height: 32 * Calm.textScale
        CalmButton {
            objectName: root.objectName + "Back"
            kind: "quiet"
            symbol: "chevron.left"
            text: ""
            Accessible.name: "Previous month"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.monthOffset -= 1
        }
        CalmText {
            objectName: root.objectName + "Title"
            anchors.centerIn: parent
            text: root.month.title || ""
            wrapMode: Text.NoWrap
            font: Calm.subheadStrong
        }
        CalmButton {
            objectName: root.objectName + "Next"
            kind: "quiet"
            symbol: "chevron.right"
            text: ""
            Accessible.name: "Next month"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.monthOffset += 1
        }
    }
    Row {
        objectName: "calendarWeekdays"
        Repeater {
            model: root.month.weekdays || []
            delegate: CalmText {
                required property string modelData
                required property int index
                objectName: "calendarWeekday_" + index
                width: root.cell
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                text: modelData
                textFormat: Text.PlainText
                font: Calm.font(Calm.Semibold, Calm.Footnote, 12, Calm.textScale)
                color: Calm.slate
            }
        }
    }
    Grid {
        columns: 7
        Repeater {
            model: root.month.cells || []
            delegate: Rectangle {
                id: day
                required property var modelData
                objectName: "taskDay_" + modelData.day
                readonly property bool chosen: modelData.day === root.selected
                width: root.cell
                height: root.cell * 0.9
                radius: height / 2
                color: chosen ? Calm.jade : "transparent"
                opacity: modelData.inMonth ? 1 : 0.35
                Accessible.role: Accessible.Button
                Accessible.name: modelData.day
                Accessible.selected: chosen
                CalmText {
                    anchors.centerIn: parent
                    text: day.modelData.number
                    wrapMode: Text.NoWrap
                    font: Calm.font(day.modelData.today ? Calm.Semibold : Calm.Regular, Calm.Body, 15, Calm.textScale)
                    color: day.chosen ? Calm.onFill : Calm.ink
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.selected = day.modelData.day
                }
            }
        }
    }
}

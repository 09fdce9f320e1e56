pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A month calendar for picking any day, past or future: the month's title
// with the previous and next month, then six Sunday-first weeks. It opens on
// the month of `selected` and reports a tapped day through `selected`.
Column {
    id: root
    objectName: "monthCalendar"
    property GoalsTabData tab
    property string label
    property string selected
    // Fixed when the calendar is made: the month the offsets count from.
    property string anchorDay: ""
    property int monthOffset: 0
    readonly property var month: tab ? tab.calendarMonth(anchorDay, monthOffset) : ({})
    readonly property real cell: 40 * Calm.textScale
    width: 7 * cell
    spacing: 6
    Accessible.role: Accessible.Grouping
    Accessible.name: label
    Component.onCompleted: anchorDay = selected

    Item {
        width: parent.width
        height: 36 * Calm.textScale
        CalmButton {
            objectName: "calendarPrevious"
            kind: "quiet"
            symbol: "chevron.left"
            text: ""
            Accessible.name: GoalsWords.previousMonth
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.monthOffset -= 1
        }
        CalmText {
            wrapMode: Text.NoWrap
            objectName: "calendarMonthTitle"
            anchors.centerIn: parent
            text: root.month.title || ""
            textFormat: Text.PlainText
            font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.ink
        }
        CalmButton {
            objectName: "calendarFollowing"
            kind: "quiet"
            symbol: "chevron.right"
            text: ""
            Accessible.name: GoalsWords.nextMonth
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
                readonly property bool chosen: modelData.day === root.selected
                objectName: "calendarCell_" + modelData.day
                width: root.cell
                height: 36 * Calm.textScale
                radius: height / 2
                color: chosen ? Calm.jade : "transparent"
                border.width: modelData.today && !chosen ? 1 : 0
                border.color: Calm.jade
                opacity: modelData.inMonth ? 1 : 0.4
                Accessible.role: Accessible.Button
                Accessible.name: modelData.spoken
                Accessible.checked: chosen
                CalmText {
                    wrapMode: Text.NoWrap
                    anchors.centerIn: parent
                    text: day.modelData.number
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

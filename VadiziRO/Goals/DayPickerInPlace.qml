pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A day picked in place: three nearby days, a month calendar from today on,
// and, when the caller wants it, "Keep the day". It only reports the choice.
Column {
    id: root
    objectName: "dayPicker"
    // [{day, label}] from the model: the three days after today.
    property var choices: []
    property bool canKeep: false
    property bool another: false
    property int monthOffset: 0
    // The calendar's selection: today until a day is tapped.
    property string selected: AppModel.goalsArea.today()
    readonly property var month: AppModel.goalsArea.calendarMonth(monthOffset)
    signal pick(string day)
    signal keep()
    spacing: 10
    Accessible.role: Accessible.Grouping
    Accessible.name: GoalsWords.pickADay

    CalmText {
        wrapMode: Text.NoWrap
        text: GoalsWords.pickADay
        font: Calm.eyebrow
        color: Calm.slate
    }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: root.choices
            delegate: CalmButton {
                required property var modelData
                objectName: "dayChoice_" + modelData.day
                kind: "secondary"
                text: modelData.label
                onClicked: root.pick(modelData.day)
            }
        }
    }
    CalmButton {
        objectName: "anotherDay"
        visible: !root.another
        kind: "secondary"
        text: GoalsWords.anotherDay
        onClicked: root.another = true
    }
    Column {
        objectName: "dayCalendar"
        visible: root.another
        width: Math.min(parent.width, 7 * 40 * Calm.textScale)
        spacing: 6
        Accessible.role: Accessible.Grouping
        Accessible.name: GoalsWords.day
        Item {
            width: parent.width
            height: 32 * Calm.textScale
            CalmButton {
                objectName: "calendarBack"
                kind: "quiet"
                symbol: "chevron.right"
                rotation: 180
                text: ""
                enabled: root.month.canGoBack || false
                Accessible.name: GoalsWords.previousMonth
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.monthOffset -= 1
            }
            CalmText {
                wrapMode: Text.NoWrap
                objectName: "calendarTitle"
                anchors.centerIn: parent
                text: root.month.title || ""
                font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.ink
            }
            CalmButton {
                objectName: "calendarNext"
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
                    width: 40 * Calm.textScale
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
                    id: cell
                    required property var modelData
                    objectName: "calendarDay_" + modelData.day
                    readonly property bool chosen: modelData.day === root.selected
                    width: 40 * Calm.textScale
                    height: 36 * Calm.textScale
                    radius: height / 2
                    color: chosen ? Calm.jade : "transparent"
                    opacity: modelData.inMonth ? 1 : 0.35
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.day
                    CalmText {
                        wrapMode: Text.NoWrap
                        anchors.centerIn: parent
                        text: cell.modelData.number
                        font: Calm.font(cell.modelData.today ? Calm.Semibold : Calm.Regular, Calm.Body, 15, Calm.textScale)
                        color: cell.chosen ? Calm.onFill : cell.modelData.enabled ? Calm.ink : Calm.slate
                        opacity: cell.modelData.enabled ? 1 : 0.5
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: cell.modelData.enabled
                        onClicked: root.selected = cell.modelData.day
                    }
                }
            }
        }
        CalmButton {
            objectName: "moveItHere"
            kind: "primary"
            fullWidth: true
            text: GoalsWords.moveItHere
            onClicked: root.pick(root.selected)
        }
    }
    CalmButton {
        objectName: "keepTheDay"
        visible: root.canKeep
        kind: "secondary"
        text: GoalsWords.keepTheDay
        onClicked: root.keep()
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One month of days: its title between the previous and the next month, the
// weekday heads, then six Sunday-first weeks. The month is worked out in
// C++ for `monthOffset`; the grid only shows it and
// reports a tapped day through `selected`. On the keyboard the grid is one
// stop of the Tab chain, its chosen day; the arrows choose the day before or
// after, a week up or down, turning the month when they leave it. Its parts
// are named after the grid: <name>Back, <name>Title, <name>Next and
// <name>Day_<yyyy-MM-dd>.
Column {
    id: root
    property calendarMonth month
    property string selected
    property int monthOffset: 0
    property bool canGoBack: true
    property real cellWidth: 40 * Calm.textScale
    property real cellHeight: 36 * Calm.textScale
    property real headerHeight: 32 * Calm.textScale
    // Days outside the month fade to this.
    property real outsideOpacity: 0.35
    // Today's day gets a thin ring when it is not the chosen one.
    property bool ringToday: false
    width: 7 * cellWidth
    spacing: 6
    Accessible.role: Accessible.Grouping
    // The one day Tab reaches.
    readonly property string tabDay: month.tabDay(selected)
    // Hands the keyboard to the chosen day, once the days of a month just turned to are made.
    signal chosenTakesKeys()
    function keysToChosen() { root.chosenTakesKeys() }

    function choose(day: string) {
        if (day.length > 0)
            root.selected = day
    }
    function stepFrom(from: string, days: int) {
        const target = root.month.step(from, days, root.canGoBack)
        if (target.length === 0)
            return
        root.monthOffset += root.month.monthsTo(target)
        root.selected = target
        Later.call(root, root.keysToChosen)
    }

    Item {
        width: parent.width
        height: root.headerHeight
        CalmButton {
            objectName: root.objectName + "Back"
            kind: Buttons.Kind.Quiet
            symbol: "chevron.left"
            text: ""
            enabled: root.canGoBack
            Accessible.name: ControlWords.previousMonth
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.monthOffset -= 1
        }
        CalmText {
            objectName: root.objectName + "Title"
            anchors.centerIn: parent
            text: root.month.title
            wrapMode: Text.NoWrap
            font: Calm.subheadStrong
        }
        CalmButton {
            objectName: root.objectName + "Next"
            kind: Buttons.Kind.Quiet
            symbol: "chevron.right"
            text: ""
            Accessible.name: ControlWords.nextMonth
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.monthOffset += 1
        }
    }
    Row {
        objectName: "calendarWeekdays"
        Repeater {
            model: root.month.weekdays
            delegate: CalmText {
                required property string modelData
                required property int index
                objectName: "calendarWeekday_" + index
                width: root.cellWidth
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                text: modelData
                font: Calm.font(Calm.Semibold, Calm.Footnote, 12, Calm.textScale)
                color: Calm.slate
            }
        }
    }
    Grid {
        columns: 7
        Repeater {
            model: root.month.cells
            delegate: Rectangle {
                id: day
                required property calendarDay modelData
                readonly property bool chosen: modelData.day === root.selected
                readonly property bool open: modelData.open
                objectName: root.objectName + "Day_" + modelData.day
                width: root.cellWidth
                height: root.cellHeight
                radius: height / 2
                color: chosen ? Calm.jade : "transparent"
                border.width: root.ringToday && modelData.today && !chosen ? 1 : 0
                border.color: Calm.jade
                opacity: modelData.inMonth ? 1 : root.outsideOpacity
                // Kept while it has the keys: they move on to the day chosen next.
                activeFocusOnTab: modelData.day === root.tabDay || activeFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.spoken || modelData.day
                Accessible.checkable: true
                Accessible.checked: chosen
                Accessible.selected: chosen
                Accessible.onPressAction: if (day.open) root.choose(day.modelData.day)
                Keys.onLeftPressed: root.stepFrom(day.modelData.day, -1)
                Keys.onRightPressed: root.stepFrom(day.modelData.day, 1)
                Keys.onUpPressed: root.stepFrom(day.modelData.day, -7)
                Keys.onDownPressed: root.stepFrom(day.modelData.day, 7)
                Keys.onSpacePressed: if (day.open) root.choose(day.modelData.day)
                Keys.onReturnPressed: if (day.open) root.choose(day.modelData.day)
                Keys.onEnterPressed: if (day.open) root.choose(day.modelData.day)
                Connections {
                    target: root
                    function onChosenTakesKeys() {
                        if (day.chosen)
                            day.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
                FocusRing {
                    shown: day.activeFocus
                    cornerRadius: day.radius
                }
                CalmText {
                    anchors.centerIn: parent
                    text: day.modelData.number
                    wrapMode: Text.NoWrap
                    font: Calm.font(day.modelData.today ? Calm.Semibold : Calm.Regular, Calm.Body, 15, Calm.textScale)
                    color: day.chosen ? Calm.onFill : day.open ? Calm.ink : Calm.slate
                    opacity: day.open ? 1 : 0.5
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: day.open
                    onClicked: root.selected = day.modelData.day
                }
            }
        }
    }
}

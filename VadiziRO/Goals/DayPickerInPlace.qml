pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A day picked in place: three nearby days, a month calendar from today on,
// and, when the caller wants it, "Keep the day". It only reports the choice.
Column {
    id: root
    objectName: "dayPicker"
    // The three days after today, from the model.
    property list<goalDayChoice> choices
    property bool canKeep: false
    property bool another: false
    // The day the caller holds now ("yyyy-MM-dd"), shown as chosen; empty for none.
    property string chosen
    // The calendar's selection.
    readonly property alias selected: grid.selected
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
    // Side by side when the three fit the width, else one under the other.
    Grid {
        id: chips
        objectName: "dayChoices"
        readonly property real lineWidth: {
            let sum = spacing * Math.max(0, chipRepeater.count - 1)
            for (let i = 0; i < chipRepeater.count; ++i) {
                const chip = chipRepeater.itemAt(i)
                if (chip)
                    sum += chip.implicitWidth
            }
            return sum
        }
        readonly property bool oneLine: lineWidth <= root.width
        columns: oneLine ? Math.max(1, chipRepeater.count) : 1
        spacing: 8
        Repeater {
            id: chipRepeater
            model: root.choices
            delegate: CalmButton {
                required property goalDayChoice modelData
                readonly property bool isChosen: modelData.day === root.chosen
                objectName: "dayChoice_" + modelData.day
                // The chosen day stands out in the jade of a primary button.
                kind: isChosen ? Buttons.Kind.Primary : Buttons.Kind.Secondary
                symbol: isChosen ? "checkmark" : ""
                text: modelData.label
                Accessible.checkable: true
                Accessible.checked: isChosen
                onClicked: root.pick(modelData.day)
            }
        }
    }
    CalmButton {
        objectName: "anotherDay"
        visible: !root.another
        kind: Buttons.Kind.Secondary
        text: GoalsWords.anotherDay
        onClicked: root.another = true
    }
    Column {
        objectName: "dayCalendar"
        visible: root.another
        width: Math.min(parent.width, 7 * grid.cellWidth)
        spacing: 6
        Accessible.role: Accessible.Grouping
        Accessible.name: GoalsWords.day
        MonthGrid {
            id: grid
            objectName: "calendar"
            width: parent.width
            // The column is the group; the grid's days belong to it.
            Accessible.ignored: true
            month: AppModel.goalsArea.calendarMonth(monthOffset)
            canGoBack: month.canGoBack
            // Today until a day is tapped.
            selected: AppModel.goalsArea.today()
        }
    }
    // The whole picker's width, under the calendar.
    CalmButton {
        objectName: "moveItHere"
        visible: root.another
        kind: Buttons.Kind.Primary
        fullWidth: true
        text: GoalsWords.moveItHere
        onClicked: root.pick(root.selected)
    }
    CalmButton {
        objectName: "keepTheDay"
        visible: root.canKeep
        kind: Buttons.Kind.Secondary
        text: GoalsWords.keepTheDay
        onClicked: root.keep()
    }
}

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
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: root.choices
            delegate: CalmButton {
                required property goalDayChoice modelData
                objectName: "dayChoice_" + modelData.day
                kind: Buttons.Kind.Secondary
                text: modelData.label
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
        CalmButton {
            objectName: "moveItHere"
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: GoalsWords.moveItHere
            onClicked: root.pick(root.selected)
        }
    }
    CalmButton {
        objectName: "keepTheDay"
        visible: root.canKeep
        kind: Buttons.Kind.Secondary
        text: GoalsWords.keepTheDay
        onClicked: root.keep()
    }
}

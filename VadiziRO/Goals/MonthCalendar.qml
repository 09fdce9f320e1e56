import QtQuick
import VadiziRO

// A month calendar for picking any day, past or future. It opens on the
// month of `selected` and reports a tapped day through `selected`.
MonthGrid {
    id: root
    objectName: "monthCalendar"
    property GoalsTabData tab
    property string label
    // Fixed when the calendar is made: the month the offsets count from.
    property string anchorDay: ""
    Binding on month {
        when: root.tab !== null
        value: root.tab.calendarMonth(root.anchorDay, root.monthOffset)
    }
    headerHeight: 36 * Calm.textScale
    outsideOpacity: 0.4
    ringToday: true
    Accessible.name: label
    Component.onCompleted: anchorDay = selected
}

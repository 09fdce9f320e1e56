import QtQuick
import VadiziRO

// A month calendar of task days, past days included. `selected` is a day
// text ("yyyy-MM-dd"); tapping a day changes it.
MonthGrid {
    id: root
    objectName: "taskDayGrid"
    property string anchorDay: ""
    property real cell: 38 * Calm.textScale
    month: AppModel.groups.helpers.calendarMonth(anchorDay, monthOffset)
    cellWidth: cell
    cellHeight: cell * 0.9
    Accessible.name: HelperWords.dueDate
    Component.onCompleted: anchorDay = selected
}

import QtQuick
import QtQuick.Controls.Basic

Grid {
    property int days: 31
    columns: 7
    spacing: 2
    Repeater {
        model: parent.days
        delegate: DayCell { required property int index; day: index + 1; today: index === 27 }
    }
}

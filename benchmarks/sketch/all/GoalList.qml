import QtQuick
import QtQuick.Controls.Basic

Repeater {
    model: 12
    delegate: GoalRow {
        required property int index
        rowIndex: index
    }
}

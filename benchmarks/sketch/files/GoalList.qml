import QtQuick
import QtQuick.Controls.Basic

Repeater {
    model: 11
    delegate: GoalRow {
        required property int index
        rowIndex: index
    }
}

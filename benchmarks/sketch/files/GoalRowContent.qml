import QtQuick
import QtQuick.Controls.Basic

Row {
    property int rowIndex
    spacing: 10

    GoalFace {}
    GoalRowTexts { rowIndex: parent.rowIndex }
}

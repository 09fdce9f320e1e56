import QtQuick
import QtQuick.Controls.Basic

Column {
    property int rowIndex

    GoalTitle { text: "A goal of the person's " + parent.rowIndex; font.pixelSize: parent.rowIndex === 0 ? 28 : parent.rowIndex === 1 ? 22 : 16 }
    GoalStatusLine {}
}

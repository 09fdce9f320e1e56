import QtQuick
import QtQuick.Controls.Basic

Column {
    property int rowIndex

    GoalTitle { text: "A goal of the person's " + parent.rowIndex }
    GoalStatusLine {}
}

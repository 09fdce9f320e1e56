import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    width: 800
    Accessible.role: Accessible.Button
    Accessible.name: "A goal of the person's " + rowIndex
    Accessible.description: "Needs you, due Friday"

    RowRule {}
    contentItem: GoalRowContent { rowIndex: row.rowIndex }
}

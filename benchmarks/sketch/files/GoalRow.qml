import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    width: 800
    contentItem: GoalRowContent { rowIndex: row.rowIndex }
}

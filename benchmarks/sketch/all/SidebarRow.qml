import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    width: 228
    Accessible.name: "A goal with a longer name " + rowIndex
    Accessible.description: "Working on it"
    Accessible.selected: rowIndex === 0
    contentItem: SidebarRowContent { rowIndex: row.rowIndex }
}

import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    width: 228
    contentItem: SidebarRowContent { rowIndex: row.rowIndex }
}

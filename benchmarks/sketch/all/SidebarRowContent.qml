import QtQuick
import QtQuick.Controls.Basic

Row {
    property int rowIndex
    spacing: 8

    SidebarDot {}
    SidebarRowTexts { rowIndex: parent.rowIndex }
    CountBadge { count: parent.rowIndex + 1 }
}

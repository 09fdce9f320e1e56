import QtQuick
import QtQuick.Controls.Basic

Repeater {
    model: 10
    delegate: SidebarRow {
        required property int index
        rowIndex: index
    }
}

import QtQuick
import QtQuick.Controls.Basic

Repeater {
    model: 17
    delegate: SidebarRow {
        required property int index
        rowIndex: index
    }
}

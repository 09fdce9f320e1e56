import QtQuick
import QtQuick.Controls.Basic

Column {
    property int rowIndex

    width: 170

    SidebarRowTitle { text: "A goal with a longer name " + parent.rowIndex; width: parent.width; elide: Text.ElideRight; font.pixelSize: parent.rowIndex === 0 ? 17 : 15 }
    SidebarRowDetail {}
}

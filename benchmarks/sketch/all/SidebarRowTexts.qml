import QtQuick
import QtQuick.Controls.Basic

Column {
    property int rowIndex

    width: 170

    SidebarRowTitle { text: "A goal with a longer name " + parent.rowIndex; font.pixelSize: parent.rowIndex === 0 ? 17 : 15 }
    SidebarRowDetail {}
}

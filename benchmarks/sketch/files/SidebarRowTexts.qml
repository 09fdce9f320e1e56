import QtQuick
import QtQuick.Controls.Basic

Column {
    property int rowIndex

    SidebarRowTitle { text: "A goal with a longer name " + parent.rowIndex }
    SidebarRowDetail {}
}

import QtQuick
import QtQuick.Controls.Basic

Column {
    width: 260
    padding: 16
    spacing: 6

    SidebarTitle {}
    SidebarRows {}
}

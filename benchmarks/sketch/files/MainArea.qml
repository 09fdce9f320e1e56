import QtQuick
import QtQuick.Controls.Basic

Column {
    width: 860
    spacing: 12
    padding: 16

    HomeToolbar {}
    HomeScroll {}
}

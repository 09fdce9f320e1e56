import QtQuick
import QtQuick.Controls.Basic

Rectangle {
    property real remaining: 1
    width: 18; height: 18; radius: 9
    color: "transparent"
    border.color: "#1f7a6c"
    border.width: 2
    opacity: 0.4 + 0.6 * remaining
}

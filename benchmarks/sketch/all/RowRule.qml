import QtQuick
import QtQuick.Controls.Basic

Rectangle {
    width: parent.width
    height: 1
    color: "#e6e1d6"
    anchors.bottom: parent.bottom
}

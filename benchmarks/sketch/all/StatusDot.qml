import QtQuick
import QtQuick.Controls.Basic

Dot {
    size: 6
    color: "#c98a3a"
    anchors.verticalCenter: parent.verticalCenter
}

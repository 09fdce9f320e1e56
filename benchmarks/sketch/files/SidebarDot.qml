import QtQuick
import QtQuick.Controls.Basic

Dot {
    color: "#5a8f6a"
    anchors.verticalCenter: parent.verticalCenter
}

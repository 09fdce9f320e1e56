import QtQuick
import QtQuick.Controls.Basic

Rectangle {
    color: "#66000000"
    anchors.fill: parent
}

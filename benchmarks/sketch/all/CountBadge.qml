import QtQuick
import QtQuick.Controls.Basic

Rectangle {
    property int count
    width: 22
    height: 16
    radius: 8
    color: "#ffffff"
    anchors.verticalCenter: parent.verticalCenter
    Accessible.ignored: true

    PlainLabel { anchors.centerIn: parent; text: parent.count; font.pixelSize: 11 }
}

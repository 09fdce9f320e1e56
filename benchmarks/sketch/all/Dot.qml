import QtQuick
import QtQuick.Controls.Basic

Rectangle {
    property real size: 8
    width: size
    height: size
    radius: size / 2
}

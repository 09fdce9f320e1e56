import QtQuick
import QtQuick.Controls.Basic

Column {
    property int lines: 3
    spacing: 8
    Repeater {
        model: parent.lines
        delegate: Rectangle { required property int index; width: 300 - index * 40; height: 12; radius: 6; color: "#ece8df" }
    }
}

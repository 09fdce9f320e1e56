import QtQuick
import VadiziRO

// The primary button of a group sheet: a small white spinner in place of its
// words while the sheet is busy.
CalmButton {
    id: control
    property bool busy: false
    property string title
    kind: "primary"
    text: busy ? "" : title
    implicitWidth: Math.max(busy ? 96 : 0, implicitContentWidth + leftPadding + rightPadding)
    Accessible.name: title

    Item {
        visible: control.busy
        anchors.centerIn: parent
        width: 18
        height: 18
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(Calm.onFill.r, Calm.onFill.g, Calm.onFill.b, 0.35)
        }
        Rectangle {
            width: 6
            height: 6
            radius: 3
            color: Calm.onFill
            x: parent.width / 2 - 3
            y: -1
        }
        RotationAnimation on rotation {
            running: control.busy && !Calm.reduceMotion
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}

import QtQuick
import VadiziRO

// A small spinning ring for work under way: a faint track and a dot that
// goes round it; still with reduce motion.
Item {
    id: spinner
    objectName: "spinnerRing"
    property color color: Calm.slate
    property real trackAlpha: 0.3
    width: 18
    height: 18
    Accessible.role: Accessible.Animation
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(spinner.color.r, spinner.color.g, spinner.color.b, spinner.trackAlpha)
    }
    Rectangle {
        width: 6
        height: 6
        radius: 3
        color: spinner.color
        x: spinner.width / 2 - 3
        y: -1
    }
    RotationAnimation on rotation {
        running: spinner.visible && !Calm.reduceMotion
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }
}

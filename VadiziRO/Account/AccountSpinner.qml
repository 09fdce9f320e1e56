import QtQuick
import VadiziRO

// A small spinning ring for work under way; still with reduce motion.
Item {
    id: spinner
    objectName: "accountSpinner"
    width: 18
    height: 18
    Accessible.role: Accessible.Animation
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(Calm.slate.r, Calm.slate.g, Calm.slate.b, 0.3)
    }
    Rectangle {
        width: 6
        height: 6
        radius: 3
        color: Calm.slate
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

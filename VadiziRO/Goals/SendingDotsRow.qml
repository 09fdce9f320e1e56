pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Three dots that take turns while a helper writes; still with reduce motion.
Row {
    id: root
    objectName: "sendingDots"
    spacing: 4
    Accessible.ignored: true
    property int lit: 0
    Timer {
        interval: 300
        repeat: true
        running: !Calm.reduceMotion && root.visible
        onTriggered: root.lit = (root.lit + 1) % 3
    }
    Repeater {
        model: 3
        delegate: Rectangle {
            required property int index
            width: 6
            height: 6
            radius: 3
            color: Calm.slate
            opacity: Calm.reduceMotion || index === root.lit ? 1 : 0.4
        }
    }
}

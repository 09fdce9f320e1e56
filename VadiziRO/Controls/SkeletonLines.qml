pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Pulsing placeholder lines while data loads; still with reduce motion.
Column {
    id: root
    objectName: "skeletonLines"
    property int lines: 3
    property string label
    spacing: 10
    width: parent ? parent.width : 300
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Repeater {
        model: Math.max(root.lines, 0)
        Rectangle {
            required property int index
            objectName: "skeletonLine" + index
            height: 14
            radius: 7
            width: index === root.lines - 1 && root.lines >= 2 ? Math.min(180, root.width) : root.width
            color: Calm.secondaryFill
            Accessible.ignored: true
        }
    }
    SequentialAnimation on opacity {
        running: root.visible && !Calm.reduceMotion
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 0.55; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.55; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) root.opacity = 1
    }
}

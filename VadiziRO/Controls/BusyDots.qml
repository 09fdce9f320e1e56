pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A small "working" mark in place of a button's label: three dots that
// breathe in turn, or stand still with reduce motion.
Row {
    id: root
    objectName: "busyDots"
    property color color: Calm.onFill
    spacing: 5
    Accessible.ignored: true
    Repeater {
        model: 3
        Rectangle {
            id: dot
            required property int index
            width: 7
            height: 7
            radius: 3.5
            color: root.color
            opacity: 0.9
            SequentialAnimation {
                running: root.visible && !Calm.reduceMotion
                loops: Animation.Infinite
                PauseAnimation { duration: dot.index * 160 }
                NumberAnimation { target: dot; property: "opacity"; to: 0.3; duration: 320 }
                NumberAnimation { target: dot; property: "opacity"; to: 0.9; duration: 320 }
                PauseAnimation { duration: (2 - dot.index) * 160 }
            }
        }
    }
}

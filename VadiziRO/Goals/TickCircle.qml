import QtQuick
import VadiziRO

// A step's tick: an empty ring that fills and shows a check when done.
Item {
    id: root
    objectName: "tickCircle"
    property bool done: false
    width: 26
    height: 26
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Calm.jadeText
        opacity: root.done ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: Calm.reduceMotion ? 120 : 150; easing.type: Easing.OutQuad } }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Calm.jade
        opacity: root.done ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Calm.reduceMotion ? 120 : 150; easing.type: Easing.OutQuad } }
        CalmIcon {
            anchors.centerIn: parent
            symbol: "checkmark"
            color: Calm.onFill
            size: 13
        }
    }
}

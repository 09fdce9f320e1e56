import QtQuick
import VadiziRO

// A labelled on-off switch: the words at the leading edge, the switch at
// the trailing edge, tinted jade when on.
ActionButton {
    id: root
    objectName: "goalDayToggle"
    checkable: true
    implicitHeight: Math.max(32, label.implicitHeight)
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked

    contentItem: Item { // qmllint disable deferred-property-id
        CalmText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - track.width - 12
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
            color: Calm.ink
        }
        Rectangle {
            id: track
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 26
            radius: 13
            color: root.checked ? Calm.jade : Calm.secondaryFill
            border.width: 1
            border.color: root.checked ? Calm.jade : Calm.cardEdge
            Rectangle {
                width: 22
                height: 22
                radius: 11
                y: 2
                x: root.checked ? parent.width - width - 2 : 2
                color: Calm.opaqueCard
                Behavior on x {
                    enabled: !Calm.reduceMotion
                    NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
                }
            }
        }
    }
}

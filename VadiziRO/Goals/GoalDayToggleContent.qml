import QtQuick
import VadiziRO

// What a GoalDayToggle shows: its words at the leading edge, the switch at
// the trailing edge, tinted jade when on.
Item {
    id: content
    required property string text
    required property bool checked
    implicitHeight: label.implicitHeight
    CalmText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - track.width - 12
        text: content.text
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
        color: content.checked ? Calm.jade : Calm.secondaryFill
        border.width: 1
        border.color: content.checked ? Calm.jade : Calm.cardEdge
        Rectangle {
            width: 22
            height: 22
            radius: 11
            y: 2
            x: content.checked ? parent.width - width - 2 : 2
            color: Calm.opaqueCard
            Behavior on x {
                enabled: !Calm.reduceMotion
                NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
            }
        }
    }
}

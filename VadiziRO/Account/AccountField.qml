import QtQuick
import VadiziRO

// A one-line entry field with a placeholder, in the card look.
Rectangle {
    id: field
    property alias text: input.text
    property string placeholder
    property string label
    implicitHeight: Math.max(48, input.implicitHeight + 24)
    height: implicitHeight
    radius: 14
    color: Calm.card
    border.width: 1
    border.color: input.activeFocus ? Calm.jade : Calm.cardEdge
    function focusField() { input.forceActiveFocus() }

    LineEdit {
        id: input
        objectName: field.objectName + "Input"
        x: 14
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
        color: Calm.ink
        clip: true
        Accessible.name: field.label
    }
    CalmText {
        anchors.fill: input
        visible: input.text.length === 0
        text: field.placeholder
        wrapMode: Text.NoWrap
        font: input.font
        color: Calm.slate
        Accessible.ignored: true
    }
}

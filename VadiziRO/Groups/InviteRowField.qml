import QtQuick
import VadiziRO

// One small field of an invitation row: plain text on a rounded card.
Rectangle {
    id: root
    property string text
    property string prompt
    signal edited(string text)
    signal accepted()
    implicitHeight: input.height + 18
    radius: 12
    color: Calm.card
    border.width: 1
    border.color: Calm.cardEdge

    onTextChanged: if (input.text !== text) input.text = text
    Component.onCompleted: input.text = text

    LineEdit {
        id: input
        objectName: root.objectName + "Input"
        x: 12
        y: 9
        width: root.width - 24
        clip: true
        font: Calm.body
        color: Calm.ink
        selectionColor: Calm.jade
        selectedTextColor: Calm.onFill
        horizontalAlignment: ChatStyle.rightToLeft(text) ? TextInput.AlignRight : TextInput.AlignLeft
        Accessible.name: root.prompt
        onTextEdited: root.edited(text)
        onAccepted: root.accepted()
    }
    CalmText {
        visible: input.text.length === 0
        x: 12
        y: 9
        width: root.width - 24
        text: root.prompt
        font: input.font
        color: Calm.slate
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}

import QtQuick
import VadiziRO

// A text field on a rounded card with its placeholder; `lines` above 1 lets
// the text wrap and grow to `maxLines`. `accepted` on Return (single line).
Rectangle {
    id: root
    objectName: "taskField"
    property alias text: input.text
    property string placeholder
    property int lines: 1
    property int maxLines: 1
    property real padX: 12
    property real padY: 8
    property real fontSize: 17
    property real cornerRadius: 12
    readonly property bool multi: maxLines > 1
    readonly property real lineHeight: input.font.pixelSize * 1.3
    signal accepted()
    function focusField() { input.forceActiveFocus() }

    implicitWidth: 240
    implicitHeight: Math.min(Math.max(input.contentHeight, hint.visible ? hint.contentHeight : 0, lines * lineHeight),
                             maxLines * lineHeight) + 2 * padY
    radius: cornerRadius
    color: Calm.card
    border.width: 1
    border.color: Calm.cardEdge
    clip: true

    WordsEdit {
        id: input
        objectName: root.objectName + "Input"
        x: root.padX
        y: root.padY
        width: parent.width - 2 * root.padX
        height: parent.height - 2 * root.padY
        wrapMode: root.multi ? TextEdit.Wrap : TextEdit.NoWrap
        font: Calm.font(Calm.Regular, Calm.Body, root.fontSize, Calm.textScale)
        color: Calm.ink
        Accessible.name: root.placeholder
        Keys.onReturnPressed: event => {
            if (root.multi && !(event.modifiers & Qt.ControlModifier)) {
                event.accepted = false
                return
            }
            root.accepted()
        }
        Keys.onEnterPressed: root.accepted()
        // Wraps like the text it stands for; a one-line field ends it with an ellipsis.
        CalmText {
            id: hint
            visible: input.text.length === 0
            width: input.width
            text: root.placeholder
            wrapMode: root.multi ? Text.Wrap : Text.NoWrap
            elide: root.multi ? Text.ElideNone : Text.ElideRight
            font: input.font
            color: Calm.slate
            opacity: 0.7
            Accessible.ignored: true
        }
    }
}

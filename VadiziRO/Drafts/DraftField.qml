import QtQuick
import VadiziRO

// A labelled text box of the draft editor: the label in slate above a
// card-coloured box (radius 16, 1-point edge) holding a plain-text editor.
Column {
    id: field
    property string label
    property string placeholder
    property alias text: editor.text
    property alias editor: editor
    property real minimumHeight: 0
    property bool rightToLeft: false
    width: parent ? parent.width : 300
    spacing: 6

    CalmText {
        text: field.label
        textFormat: Text.PlainText
        font: Calm.subhead
        color: Calm.slate
    }
    Rectangle {
        width: field.width
        height: Math.max(field.minimumHeight, editor.implicitHeight + 24)
        radius: 16
        color: Calm.card
        border.width: 1
        border.color: Calm.cardEdge
        WordsEdit {
            id: editor
            objectName: field.objectName + "Editor"
            x: 12
            y: 12
            width: parent.width - 24
            height: parent.height - 24
            font: Calm.body
            color: Calm.ink
            selectionColor: Calm.jade
            horizontalAlignment: field.rightToLeft ? TextEdit.AlignRight : TextEdit.AlignLeft
            Accessible.name: field.label
            CalmText {
                visible: editor.text.length === 0 && field.placeholder.length > 0
                text: field.placeholder
                textFormat: Text.PlainText
                font: Calm.body
                color: Calm.slate
                opacity: 0.7
            }
        }
    }
}

import QtQuick
import VadiziRO

// Outside words a person may select and copy: always plain text, read-only.
TextEdit {
    objectName: "selectableText"
    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    font: Calm.body
    color: Calm.ink
    selectionColor: Calm.jade
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}

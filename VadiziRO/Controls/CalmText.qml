import QtQuick
import VadiziRO

// The one text of outside words (names, mail, messages, titles): always plain
// text, so markup in them shows as written.
Text {
    objectName: "calmText"
    textFormat: Text.PlainText
    font: Calm.body
    color: Calm.ink
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}

import QtQuick
import QtQuick.Controls.Basic

// The one text of the sketch: plain, as the app's own texts are.
Label {
    textFormat: Text.PlainText
    font.family: "Albert Sans"
    font.pixelSize: 15
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}

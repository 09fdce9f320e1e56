import QtQuick
import VadiziRO

// One entry of an EntryMenu: its label in a quiet button, in the alert
// colour when it destroys something.
CalmButton {
    id: entry
    required property var modelData
    required property int index
    kind: Buttons.Kind.Quiet
    text: modelData.label
    Accessible.name: modelData.label
    contentItem: CalmText {
        text: entry.text
        font: entry.font
        color: entry.modelData.destructive ? Calm.alert : Calm.ink
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
    }
}

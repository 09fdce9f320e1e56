import QtQuick
import QtQuick.Controls.Basic

Column {
    property var facts: []
    spacing: 2
    Repeater {
        model: parent.facts
        delegate: Row {
            required property var modelData
            spacing: 6
            MutedLabel { text: modelData.label; width: 120 }
            PlainLabel { text: modelData.value }
        }
    }
}

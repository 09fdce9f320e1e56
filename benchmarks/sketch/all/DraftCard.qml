import QtQuick
import QtQuick.Controls.Basic

CardSurface {
    property string summary
    property string why
    width: 520
    height: column.implicitHeight + 32
    Column {
        id: column
        x: 16; y: 16
        width: parent.width - 32
        spacing: 8
        CardEyebrow { text: "A draft" }
        PlainLabel { text: parent.parent.summary; wrapMode: Text.Wrap; width: parent.width }
        DraftFacts { facts: [{ label: "To", value: "Ines" }, { label: "When", value: "Friday" }] }
        MutedLabel { text: parent.parent.why; wrapMode: Text.Wrap; width: parent.width }
        DraftActions {}
    }
}

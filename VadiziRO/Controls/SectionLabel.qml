import QtQuick
import VadiziRO

// A small upper-case section heading with an optional count above 0.
Row {
    id: root
    objectName: "sectionLabel"
    property string text
    property int count: 0
    property color color: Calm.jadeText
    spacing: 8
    topPadding: 8
    Accessible.role: Accessible.Heading
    Accessible.name: count > 0 ? text + " " + count : text

    Text {
        objectName: "sectionLabelText"
        text: root.text
        textFormat: Text.PlainText
        font: Calm.eyebrow
        color: root.color
        Accessible.ignored: true
    }
    Text {
        objectName: "sectionLabelCount"
        visible: root.count > 0
        text: root.count
        font: Calm.font(Calm.Semibold, Calm.Caption, 12, Calm.textScale)
        color: root.color
        Accessible.ignored: true
    }
}

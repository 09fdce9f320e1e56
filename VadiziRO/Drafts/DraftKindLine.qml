import QtQuick
import VadiziRO

// The card's first line: the kind in jade capitals and, at the trailing end,
// "drafted 42 min ago"; stacked at accessibility text sizes.
Item {
    id: line
    property string kindLabel
    property string drafted
    readonly property bool stacked: Calm.accessibilitySize
    width: parent ? parent.width : 300
    implicitHeight: stacked ? kind.implicitHeight + (age.visible ? 2 + age.implicitHeight : 0)
                            : Math.max(kind.implicitHeight, age.implicitHeight)
    height: implicitHeight

    CalmText {
        id: kind
        objectName: "kindLabel"
        text: line.kindLabel
        textFormat: Text.PlainText
        font: Calm.eyebrow
        color: Calm.jadeText
        Accessible.name: line.kindLabel
    }
    CalmText {
        id: age
        objectName: "draftedText"
        visible: line.drafted.length > 0
        x: line.stacked ? 0 : line.width - width
        y: line.stacked ? kind.height + 2 : kind.baselineOffset - baselineOffset
        text: line.drafted
        textFormat: Text.PlainText
        font: Calm.footnote
        color: Calm.slate
    }
}

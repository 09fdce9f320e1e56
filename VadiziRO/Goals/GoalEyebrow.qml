import QtQuick
import VadiziRO

// The small upper-case line over a goal card: 13 points, tracking 1.04.
CalmText {
    objectName: "goalEyebrow"
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    readonly property font base: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
    font: Qt.font({ family: base.family, weight: base.weight, pixelSize: base.pixelSize,
                    letterSpacing: 1.04, capitalization: Font.AllUppercase })
    color: Calm.jadeText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}

import QtQuick
import VadiziRO

// Plain text that runs on after a short lead in another weight or colour
// ("Why  ...", "Held for your tap  ...", "Setting becomes value"): the lead
// sits at the start of the first line, and the text's first line begins
// after it. Both are plain text, so outside words never turn into markup.
Item {
    id: root
    property string lead
    property color leadColor: Calm.ink
    property bool leadBold: true
    // Between lead and text, in the text's colour and weight ("  " or " becomes ").
    property string joiner: "  "
    property color joinerColor: color
    property string text
    property bool textBold: false
    property color color: Calm.ink
    property font font: Calm.subhead
    width: parent ? parent.width : 300
    implicitHeight: rest.implicitHeight
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: lead + joiner + text

    TextMetrics {
        id: joinMetrics
        font: root.font
        text: root.joiner
    }
    readonly property real indent: leadText.implicitWidth + joinMetrics.advanceWidth
    onIndentChanged: rest.forceLayout()

    CalmText {
        id: leadText
        text: root.lead
        textFormat: Text.PlainText
        font.family: root.font.family
        font.pixelSize: root.font.pixelSize
        font.bold: root.leadBold
        color: root.leadColor
        Accessible.ignored: true
    }
    CalmText {
        x: leadText.implicitWidth
        text: root.joiner
        textFormat: Text.PlainText
        font: root.font
        color: root.joinerColor
        Accessible.ignored: true
    }
    CalmText {
        id: rest
        objectName: root.objectName + "Rest"
        width: root.width
        text: root.text
        textFormat: Text.PlainText
        font.family: root.font.family
        font.pixelSize: root.font.pixelSize
        font.bold: root.textBold
        color: root.color
        wrapMode: Text.Wrap
        Accessible.ignored: true
        onLineLaidOut: line => {
            if (line.number === 0) {
                line.x += root.indent
                line.width -= root.indent
            }
        }
    }
}

import QtQuick
import VadiziRO

// Where some work stands, in one sentence: plain as a note, after a spinner
// while it runs, in the alert colour when it failed (read with
// `problemPrefix` first), and after a check in jade once done. Shows only
// with a sentence; the sentence itself is named <objectName>Text.
Item {
    id: root
    enum Kind { Note, Busy, Problem, Done }
    property int kind: StatusLine.Note
    property string text
    property string problemPrefix
    property font font: Calm.subhead
    property color color: kind === StatusLine.Problem ? Calm.alert : kind === StatusLine.Done ? Calm.jadeText : Calm.ink
    readonly property Item mark: kind === StatusLine.Busy ? spinner : kind === StatusLine.Done ? check : null
    visible: text.length > 0
    implicitWidth: line.x + line.implicitWidth
    implicitHeight: line.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: (kind === StatusLine.Problem ? problemPrefix : "") + text

    // A mark sits level with the sentence's first line.
    FontMetrics {
        id: metrics
        font: root.font
    }
    SpinnerRing {
        id: spinner
        visible: root.mark === spinner
        y: (metrics.height - height) / 2
        Accessible.ignored: true
    }
    CalmIcon {
        id: check
        visible: root.mark === check
        y: (metrics.height - height) / 2
        symbol: "checkmark.circle.fill"
        color: Calm.jadeText
        size: 17 * Calm.textScale
    }
    CalmText {
        id: line
        objectName: root.objectName + "Text"
        x: root.mark ? root.mark.width + (root.mark === spinner ? 10 : 8) : 0
        width: root.width - x
        text: root.text
        font: root.font
        color: root.color
        Accessible.ignored: true
    }
}

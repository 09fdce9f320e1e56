import QtQuick
import VadiziRO

// The line above a draft in the sheets: the goal helper's face (or the
// assistant's mark) and which goal or kind of draft this is, in capitals.
// Read as one element, in the core's own words. As wide as the column it
// stands in; a line too long for it wraps beside the mark.
Row {
    id: eyebrow
    objectName: "draftEyebrow"
    width: parent ? parent.width : implicitWidth
    property string pid
    readonly property var facts: AppModel.drafts.revision >= 0 ? AppModel.drafts.eyebrow(eyebrow.pid) : ({})
    readonly property bool hasGoal: facts.hasGoal ?? false
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: facts.spoken ?? ""

    Item {
        width: 20
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
        HelperMark {
            objectName: "eyebrowHelper"
            visible: eyebrow.hasGoal
            anchors.fill: parent
            size: 20
            shape: eyebrow.facts.shape ?? "pebble"
            colour: eyebrow.facts.colour ?? ""
            initial: eyebrow.facts.initial ?? ""
            name: eyebrow.facts.name ?? ""
            title: eyebrow.facts.goalTitle ?? ""
            facesOn: eyebrow.facts.facesOn ?? true
            progress: eyebrow.facts.progress ?? 0
            needsYou: eyebrow.facts.needsYou ?? false
            paused: eyebrow.facts.paused ?? false
            done: eyebrow.facts.done ?? false
            muted: eyebrow.facts.muted ?? false
            reduceMotion: Calm.reduceMotion
            textScale: Calm.textScale
        }
        ChiefMark {
            objectName: "eyebrowChief"
            visible: !eyebrow.hasGoal
            anchors.fill: parent
            size: 20
        }
    }
    CalmText {
        objectName: "eyebrowLine"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, Math.max(0, eyebrow.width - 20 - eyebrow.spacing))
        wrapMode: Text.Wrap
        text: eyebrow.facts.line ?? ""
        textFormat: Text.PlainText
        font.family: Calm.footnote.family
        font.pixelSize: Calm.footnote.pixelSize
        font.letterSpacing: 1.04
        font.capitalization: Font.AllUppercase
        color: Calm.jadeText
    }
}

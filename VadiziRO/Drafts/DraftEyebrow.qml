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
    readonly property DraftCardData card: DraftCardData { area: AppModel.drafts; draftId: eyebrow.pid }
    readonly property draftFacts facts: card.facts
    readonly property bool hasGoal: facts.hasGoal
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: facts.eyebrowSpoken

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
            shape: eyebrow.facts.helperShape
            colour: eyebrow.facts.helperColour
            initial: eyebrow.facts.helperInitial
            name: eyebrow.facts.helperName
            title: eyebrow.facts.goalTitle
            facesOn: eyebrow.facts.facesOn
            progress: eyebrow.facts.goalProgress
            needsYou: eyebrow.facts.goalNeedsYou
            paused: eyebrow.facts.goalPaused
            done: eyebrow.facts.goalDone
            muted: eyebrow.facts.goalMuted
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
        text: eyebrow.facts.eyebrowLine
        textFormat: Text.PlainText
        font.family: Calm.footnote.family
        font.pixelSize: Calm.footnote.pixelSize
        font.letterSpacing: 1.04
        font.capitalization: Font.AllUppercase
        color: Calm.jadeText
    }
}

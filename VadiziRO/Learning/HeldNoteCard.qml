import QtQuick
import VadiziRO

// A note the assistant holds back until the person keeps it or says it is
// not true. The decision runs in the learning area; one at a time per page.
LearningCard {
    id: card
    required property string noteId
    required property string text
    required property string group
    required property string sourceLabel
    required property string reason
    required property string date
    readonly property var area: AppModel.learning
    readonly property bool saving: area.noteBusy === noteId
    readonly property bool canDecide: area.noteBusy === "" && !AppModel.locked
    objectName: "held_" + noteId
    Accessible.role: Accessible.Grouping
    Accessible.name: text

    SelectableText {
        objectName: "heldText_" + card.noteId
        width: parent.width
        text: card.text
    }
    LearningLine {
        objectName: "heldLine_" + card.noteId
        text: AppModel.learning.provenanceLine(card.group, card.sourceLabel, card.date)
        font: Calm.footnote
        color: Calm.slate
    }
    LearningLine {
        objectName: "heldReason_" + card.noteId
        visible: card.reason.length > 0
        text: AppModel.learning.heldReasonLine(card.reason)
        font: Calm.footnote
        color: Calm.slate
    }
    Row {
        spacing: 10
        CalmButton {
            objectName: "keep_" + card.noteId
            kind: Buttons.Kind.Secondary
            text: card.saving ? LearningWords.saving : LearningWords.keepIt
            enabled: card.canDecide
            Accessible.name: AppModel.learning.labelFor(LearningWords.keepIt, card.text)
            onClicked: AppModel.learning.decideHeld(card.noteId, true)
        }
        CalmButton {
            objectName: "notTrue_" + card.noteId
            kind: Buttons.Kind.Quiet
            text: LearningWords.notTrue
            enabled: card.canDecide
            Accessible.name: AppModel.learning.labelFor(LearningWords.notTrue, card.text)
            onClicked: AppModel.learning.decideHeld(card.noteId, false)
        }
    }
    LearningLine {
        objectName: "heldError_" + card.noteId
        visible: card.area.noteError === card.noteId
        text: LearningWords.didNotGoThrough
        font: Calm.footnote
        color: Calm.slate
    }
}

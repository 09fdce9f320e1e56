import QtQuick
import VadiziRO

// One note the assistant keeps, with where it came from, and its actions:
// "Correct" and "Forget" both hand the work to the conversation.
LearningCard {
    id: card
    required property string noteId
    required property string text
    required property string section
    required property bool fromCorrection
    required property string sourceLabel
    required property string date
    required property string forget
    required property bool hidden
    // The page's one open forget confirmation.
    property string asking
    signal askForget(string noteId)
    signal keepNote()
    signal correct(string text)
    signal confirmForget(string phrase)
    readonly property bool confirming: asking === noteId
    // The keyboard follows the question: onto "Ask to forget" when it opens
    // from a focused "Forget", back to "Forget" when "Keep it" closes it.
    function answer(from, to, act) {
        const keyboard = from.activeFocus
        const reason = from.visualFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
        act()
        if (keyboard)
            to.forceActiveFocus(reason)
    }
    objectName: "note_" + noteId
    Accessible.role: Accessible.Grouping
    Accessible.name: text

    SelectableText {
        objectName: "noteText_" + card.noteId
        width: parent.width
        text: card.text
    }
    LearningLine {
        objectName: "noteLine_" + card.noteId
        text: AppModel.learning.provenanceLine(card.section, card.sourceLabel, card.date)
        font: Calm.footnote
        color: card.fromCorrection ? Calm.jadeText : Calm.slate
    }
    Row {
        objectName: "noteActions_" + card.noteId
        visible: !card.confirming
        spacing: 10
        CalmButton {
            objectName: "correct_" + card.noteId
            visible: !card.hidden
            kind: Buttons.Kind.Quiet
            text: LearningWords.correct
            Accessible.name: AppModel.learning.labelFor(LearningWords.correct, card.text)
            onClicked: card.correct(card.text)
        }
        CalmButton {
            id: forgetButton
            objectName: "forget_" + card.noteId
            visible: card.forget.length > 0
            kind: Buttons.Kind.Quiet
            text: LearningWords.forget
            Accessible.name: AppModel.learning.labelFor(LearningWords.forget, card.text)
            onClicked: card.answer(forgetButton, askButton, () => card.askForget(card.noteId))
        }
    }
    LearningLine {
        objectName: "forgetQuestion_" + card.noteId
        visible: card.confirming
        text: AppModel.learning.forgetQuestion(card.forget)
        font: Calm.subhead
    }
    Row {
        visible: card.confirming
        spacing: 10
        CalmButton {
            id: askButton
            objectName: "askToForget_" + card.noteId
            kind: Buttons.Kind.Secondary
            text: LearningWords.askToForget
            onClicked: card.confirmForget(card.forget)
        }
        CalmButton {
            id: keepButton
            objectName: "keepNote_" + card.noteId
            kind: Buttons.Kind.Quiet
            text: LearningWords.keepIt
            onClicked: card.answer(keepButton, forgetButton, () => card.keepNote())
        }
    }
}

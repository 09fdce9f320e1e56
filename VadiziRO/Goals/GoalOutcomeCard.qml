import QtQuick
import VadiziRO

// The goal's outcome question inside the top card: did it happen? Its
// buttons wait while an answer is being written.
Column {
    id: root
    objectName: "goalOutcome"
    required property GoalPageData page
    readonly property goalPageTop card: page.top
    readonly property bool missed: card.kind === GoalPageData.TopKind.Missed
    readonly property bool busy: page.outcomeBusy
    spacing: 12

    CalmText {
        objectName: "outcomeHeadline"
        width: parent.width
        text: root.card.headline
        font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
    }
    CalmText {
        objectName: "outcomeDoneWhen"
        visible: !root.missed && text.length > 0
        width: parent.width
        text: root.card.line
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.slate
    }
    CalmButton {
        objectName: "outcomeMain"
        visible: !root.missed
        kind: Buttons.Kind.Primary
        fullWidth: true
        minHeight: 56
        enabled: !root.busy
        text: root.card.mainLabel
        onClicked: root.card.met ? root.page.finishYes() : root.page.answerOutcome("missed", "suggestion")
    }
    CalmButton {
        objectName: "outcomeNotYet"
        visible: !root.missed && root.card.sideLabel.length > 0
        kind: Buttons.Kind.Tertiary
        enabled: !root.busy
        text: root.card.sideLabel
        onClicked: root.page.answerOutcome("dismiss", "app")
    }
    CalmButton {
        objectName: "outcomeAskAgain"
        visible: root.missed
        kind: Buttons.Kind.Secondary
        fullWidth: true
        enabled: !root.busy
        text: root.card.mainLabel
        onClicked: root.page.answerOutcome("open", "app")
    }
    CalmText {
        objectName: "outcomeNote"
        visible: root.page.cardNote.length > 0
        width: parent.width
        text: root.page.cardNote
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.alert
    }
}

import QtQuick
import VadiziRO

// Everything the assistant keeps about the person: notes by group with where
// each came from, lines learned from corrections, notes waiting for an OK,
// recent changes and what the page does not cover.
Item {
    id: page
    // The sheet panel names its dialog after it.
    readonly property string title: page.area.learnedTitle
    objectName: "learnedPage"
    readonly property var area: AppModel.learning
    // The note whose forget confirmation is open.
    property string asking
    property bool rulesOpen: false
    signal done()
    anchors.fill: parent

    Component.onCompleted: {
        area.beginLearnedPage()
        area.loadMemory()
    }

    LearningFrame {
        anchors.fill: parent
        visible: !page.rulesOpen
        title: page.title
        onDone: page.done()

        LearningLine {
            objectName: "learnedIntro"
            text: LearningWords.learnedIntro
            font: Calm.subhead
            color: Calm.slate
        }
        CalmButton {
            objectName: "rulesLink"
            kind: Buttons.Kind.Quiet
            symbol: "checklist"
            text: LearningWords.rulesFromYourCorrections
            onClicked: page.rulesOpen = true
        }
        LearningSpinner {
            visible: page.area.learnedState === LearningArea.Showing.Loading
        }
        LearningCard {
            objectName: "learnedFailed"
            visible: page.area.learnedState === LearningArea.Showing.Failed
            spacing: 10
            LearningLine { text: LearningWords.couldNotRead }
            CalmButton {
                objectName: "learnedTryAgain"
                kind: Buttons.Kind.Secondary
                text: LearningWords.tryAgain
                onClicked: page.area.loadMemory()
            }
        }
        Column {
            objectName: "learnedContent"
            visible: page.area.learnedState === LearningArea.Showing.Content
            width: parent.width
            spacing: 14

            Repeater {
                model: page.area.receipts
                ReceiptRow {
                    required property string date
                    required property string text
                    sentence: AppModel.learning.receiptLine(date, text)
                }
            }
            SectionLabel {
                objectName: "waitingLabel"
                visible: page.area.heldNotes.count > 0
                text: LearningWords.waitingForYourOk
            }
            LearningLine {
                objectName: "waitingIntro"
                visible: page.area.heldNotes.count > 0
                text: page.area.waitingIntro
                font: Calm.subhead
                color: Calm.slate
            }
            Repeater {
                model: page.area.heldNotes
                HeldNoteCard {}
            }
            Row {
                objectName: "countsRow"
                visible: page.area.countsLine.length > 0
                width: parent.width
                spacing: 8
                CalmIcon {
                    symbol: "checkmark.circle"
                    size: counts.font.pixelSize
                    anchors.verticalCenter: parent.verticalCenter
                }
                CalmText {
                    id: counts
                    objectName: "countsLine"
                    width: parent.width - 30
                    text: page.area.countsLine
                    font: Calm.subhead
                }
            }
            LearningCard {
                objectName: "notesOff"
                visible: page.area.memoryOff
                LearningLine { text: LearningWords.learnedOff }
            }
            LearningCard {
                objectName: "notesEmpty"
                visible: !page.area.memoryOff && page.area.noteGroupCount === 0
                LearningLine { text: page.area.emptyNotesText }
            }
            Repeater {
                objectName: "notesList"
                model: page.area.memoryOff ? null : page.area.notes
                // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
                // qmllint disable unqualified
                Column {
                    id: entry
                    required property string noteId
                    required property string text
                    required property string section
                    required property bool fromCorrection
                    required property string sourceLabel
                    required property string date
                    required property string forget
                    required property bool hidden
                    required property string groupKey
                    required property string groupLabel
                    required property bool firstOfGroup
                    width: parent.width
                    spacing: 14
                    SectionLabel {
                        objectName: "group_" + entry.groupKey
                        visible: entry.firstOfGroup
                        text: entry.groupLabel
                    }
                    LearnedNoteCard {
                        noteId: entry.noteId
                        text: entry.text
                        section: entry.section
                        fromCorrection: entry.fromCorrection
                        sourceLabel: entry.sourceLabel
                        date: entry.date
                        forget: entry.forget
                        hidden: entry.hidden
                        asking: page.asking
                        onAskForget: id => page.asking = id
                        onKeepNote: page.asking = ""
                        onCorrect: words => {
                            page.done()
                            AppModel.learning.correctNote(words)
                        }
                        onConfirmForget: phrase => {
                            page.asking = ""
                            page.done()
                            AppModel.learning.forget(phrase)
                        }
                    }
                }
                // qmllint enable unqualified
            }
            SectionLabel {
                objectName: "changedLabel"
                visible: page.area.noteChanges.count > 0
                text: LearningWords.changedRecently
            }
            Repeater {
                model: page.area.noteChanges
                NoteChangeCard {}
            }
            LearningCard {
                objectName: "notCovered"
                visible: page.area.notCovered.length > 0
                SectionLabel {
                    text: LearningWords.notOnThisPage
                    topPadding: 0
                }
                Repeater {
                    model: page.area.notCovered
                    LearningLine {
                        required property string modelData
                        text: modelData
                        font: Calm.subhead
                    }
                }
                LearningLine {
                    objectName: "forgetScope"
                    visible: text.length > 0
                    text: page.area.forgetScope
                    font: Calm.footnote
                    color: Calm.slate
                }
            }
        }
    }
    Loader {
        objectName: "rulesHolder"
        anchors.fill: parent
        active: page.rulesOpen
        // qmllint disable unqualified
        sourceComponent: Component {
            RulesPage {
                standalone: false
                onDone: page.rulesOpen = false
            }
        }
        // qmllint enable unqualified
    }
}

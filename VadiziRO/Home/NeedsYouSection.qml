import QtQuick
import VadiziRO

// The drafts that wait for the person's approval, each as its card.
StateSwitch {
    id: root
    objectName: "needsYouSection"
    store: AppModel.home.approvalsStore
    what: AppModel.home.texts.yourDrafts
    absentText: AppModel.home.texts.draftsAbsent
    // The shown cards by draft id, so the page can scroll to one.
    property var cards: ({})
    function cardFor(pid) { return cards[pid] ?? null }
    content: Component {
        Column {
            spacing: 12
            width: root.width
            SectionLabel {
                objectName: "needsYouLabel"
                text: AppModel.home.texts.needsYou
                count: AppModel.home.draftsToApprove
                color: Calm.jadeText
            }
            NoteCard {
                objectName: "needsYouNothing"
                visible: AppModel.home.todayDrafts.count === 0
                width: parent.width
                text: AppModel.home.texts.nothingWaiting
            }
            // Rows keyed by draft id: a card keeps its state when the list moves.
            Repeater {
                objectName: "needsYouCards"
                model: AppModel.home.todayDrafts
                // Cancel acts at once here; a long text starts cut.
                delegate: ApprovalCard {
                    id: card
                    required pid
                    width: root.width
                    confirmsCancel: false
                    SteadyList.rowId: "approval/" + pid
                    Component.onCompleted: root.cards[pid] = card
                    Component.onDestruction: {
                        if (root.cards[pid] === card)
                            delete root.cards[pid]
                    }
                }
            }
        }
    }
}

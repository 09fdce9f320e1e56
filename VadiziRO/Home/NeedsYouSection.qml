import QtQuick
import VadiziRO

// The drafts that wait for the person's approval, each as its card.
StateSwitch {
    id: root
    objectName: "needsYouSection"
    store: AppModel.home.approvalsStore
    what: HomeWords.yourDrafts
    absentText: HomeWords.draftsAbsent
    // The shown cards by draft id, so the page can scroll to one.
    property var cards: ({})
    function cardFor(pid) { return cards[pid] ?? null }
    // A reason strip came up: the page brings it into view.
    signal asked(Item strip)
    // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
    // qmllint disable unqualified
    content: Component {
        Column {
            spacing: 12
            width: root.width
            SectionLabel {
                objectName: "needsYouLabel"
                text: HomeWords.needsYou
                count: AppModel.home.draftsToApprove
                color: Calm.jadeText
            }
            NoteCard {
                objectName: "needsYouNothing"
                visible: AppModel.home.todayDrafts.count === 0
                width: parent.width
                text: HomeWords.nothingWaiting
            }
            // Rows keyed by draft id: a card keeps its state when the list
            // moves. A cancelled draft asks why in its card's place.
            Repeater {
                objectName: "needsYouCards"
                model: AppModel.home.todayRows
                delegate: Column {
                    id: row
                    required property string pid
                    readonly property bool asking: IdList.has(AppModel.drafts.reasonAsks, row.pid)
                    // A row kept only to ask why shows no card, even while the
                    // store still lists its draft (put off, or not yet dropped).
                    readonly property bool listed: IdList.has(AppModel.home.visibleDrafts, row.pid)
                    width: root.width
                    spacing: 12
                    // Cancel acts at once here; a long text starts cut.
                    ApprovalCard {
                        id: card
                        pid: row.pid
                        visible: shown && row.listed
                        width: parent.width
                        confirmsCancel: false
                        SteadyList.rowId: "approval/" + row.pid
                        Component.onCompleted: root.cards[row.pid] = card
                        Component.onDestruction: {
                            if (root.cards[row.pid] === card)
                                delete root.cards[row.pid]
                        }
                    }
                    Loader {
                        objectName: "reasonSlot_" + row.pid
                        active: row.asking
                        visible: active
                        width: parent.width
                        sourceComponent: CancelReasonStrip {
                            pid: row.pid
                            width: row.width
                            SteadyList.rowId: "reason/" + row.pid
                        }
                        onLoaded: root.asked(item)
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}

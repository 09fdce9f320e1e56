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
                visible: AppModel.home.visibleDrafts.length === 0
                width: parent.width
                text: AppModel.home.texts.nothingWaiting
            }
            Repeater {
                model: AppModel.home.visibleDrafts
                // Cancel acts at once here; a long text starts cut.
                delegate: ApprovalCard {
                    required property string modelData
                    width: root.width
                    pid: modelData
                    confirmsCancel: false
                    SteadyList.rowId: "approval/" + modelData
                    Component.onCompleted: root.cards[modelData] = this
                    Component.onDestruction: {
                        if (root.cards[modelData] === this)
                            delete root.cards[modelData]
                    }
                }
            }
        }
    }
}

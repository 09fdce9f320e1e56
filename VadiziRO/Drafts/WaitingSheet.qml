pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Walks the person through the drafts that wait for them, one card at a time
// with "2 of 5" above it; deciding on one brings the next. The undo bar of
// the newest decision still in its window stays at the top. The queue is
// taken when the sheet opens; which draft shows is worked out on every change.
DraftSheet {
    id: sheet
    objectName: "waitingSheet"
    preferredWidth: 620
    preferredHeight: 760
    property var queue: []
    accessibleName: current.length > 0 ? shown.title : DraftsWords.allOfThem

    // Which draft shows and the newest decision still in its window, read again on every change.
    property string current
    property string undoId
    function reread() {
        current = AppModel.drafts.waitingCurrent(queue)
        undoId = AppModel.drafts.newestPendingListed()
    }
    Component.onCompleted: reread()
    onQueueChanged: reread()
    // Each new card starts at its top, with the count and the undo bar in view.
    onCurrentChanged: scroll.contentY = 0
    Connections {
        target: AppModel.drafts
        function onCardsChanged() { sheet.reread() }
    }
    readonly property DraftCardData shownCard: DraftCardData { area: AppModel.drafts; draftId: sheet.current }
    readonly property draftFacts shown: shownCard.facts
    onAboutToShow: queue = AppModel.drafts.waitingQueue()
    onClosed: queue = []

    DraftSheetColumn {
        scrollName: sheet.accessibleName
        id: scroll
        steadyName: "waiting"
        UndoBar {
            visible: sheet.undoId.length > 0
            pid: sheet.undoId
            onUndo: AppModel.drafts.takeBack(sheet.undoId)
        }
        // Why was a draft cancelled here wrong? Asked at the top of the sheet,
        // where the person is, once the cancel went through.
        Repeater {
            objectName: "waitingReasonStrips"
            model: IdList.among(AppModel.drafts.reasonAsks, sheet.queue)
            delegate: CancelReasonStrip {
                required property var modelData
                pid: modelData
                SteadyList.rowId: "reason/" + pid
            }
        }
        CalmText {
            objectName: "waitingCounter"
            visible: sheet.current.length > 0
            text: AppModel.drafts.waitingCounter(sheet.queue, sheet.current)
            textFormat: Text.PlainText
            font: Calm.subheadStrong
            color: Calm.slate
        }
        DraftEyebrow {
            visible: sheet.current.length > 0
            pid: sheet.current
        }
        // A new draft is a new card with fresh state; it slides in from the trailing edge.
        Repeater {
            model: sheet.current.length > 0 ? [sheet.current] : []
            delegate: ApprovalCard {
                id: card
                required property var modelData
                pid: modelData
                confirmsCancel: true
                bodyOpen: true
                opacity: 0
                transform: Translate { id: slide; x: 0 }
                Component.onCompleted: {
                    if (Calm.reduceMotion) {
                        fade.duration = 200
                    } else {
                        slide.x = 40
                        move.start()
                    }
                    fade.start()
                }
                NumberAnimation { id: fade; target: card; property: "opacity"; to: 1; duration: 350 }
                onFaceChanged: if (face !== DraftCardData.DraftFace) scroll.showTopOf(card)
                NumberAnimation { id: move; target: slide; property: "x"; to: 0; duration: 350; easing.type: Easing.OutCubic }
            }
        }
        CalmText {
            objectName: "allDone"
            visible: sheet.current.length === 0
            width: parent.width
            text: DraftsWords.allOfThem
            font: Calm.heading
        }
        DraftButton {
            objectName: "doneButton"
            visible: sheet.current.length === 0
            kind: Buttons.Kind.Primary
            fullWidth: true
            width: parent.width
            minHeight: 56
            text: DraftsWords.done
            onClicked: sheet.close()
        }
    }
}

import QtQuick
import VadiziRO

// One waiting draft in a sheet of its own: its eyebrow, its full card and how
// long it has waited. When the draft leaves the list after a decision taken
// on it, the card gives way to the result line, which is read out, and the
// sheet closes 1.2 s later (only itself, and not once the person closed it).
DraftSheet {
    id: sheet
    objectName: "readApproveSheet"
    required property string pid
    property string closing
    preferredWidth: 620
    preferredHeight: 720
    accessibleName: draft.title

    readonly property DraftCardData draftCard: DraftCardData { area: AppModel.drafts; draftId: sheet.pid }
    readonly property draftFacts draft: draftCard.facts
    readonly property bool listed: draft.listed
    onAboutToShow: closing = ""
    onListedChanged: {
        if (listed || closing.length > 0 || !opened)
            return
        const line = AppModel.drafts.resultLine(pid)
        if (line.length === 0)
            return
        closing = line
        scroll.contentY = 0
        Announcer.announce(line)
        closeTimer.start()
    }
    onClosed: closeTimer.stop()
    Timer {
        id: closeTimer
        interval: 1200
        onTriggered: sheet.close()
    }

    DraftSheetColumn {
        id: scroll
        scrollName: sheet.accessibleName
        steadyName: "read"
        CalmText {
            objectName: "resultLine"
            visible: sheet.closing.length > 0
            width: parent.width
            text: sheet.closing
            font: Calm.heading
        }
        DraftEyebrow {
            visible: sheet.closing.length === 0 && sheet.listed
            pid: sheet.pid
        }
        ApprovalCard {
            id: card
            visible: sheet.closing.length === 0 && sheet.listed
            pid: sheet.pid
            confirmsCancel: true
            bodyOpen: true
            onFaceChanged: if (face !== DraftCardData.DraftFace) scroll.showTopOf(card)
        }
        CalmText {
            objectName: "waitingLine"
            visible: sheet.closing.length === 0 && sheet.listed
            width: parent.width
            text: sheet.draft.waitingLine
            font: Calm.footnote
            color: Calm.slate
            Accessible.name: sheet.draft.waitingSpoken
        }
        CalmText {
            objectName: "notWaiting"
            visible: sheet.closing.length === 0 && !sheet.listed
            width: parent.width
            text: DraftsWords.notWaitingAnyMore
            color: Calm.slate
        }
    }
}

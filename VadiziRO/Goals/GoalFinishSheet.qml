import QtQuick
import VadiziRO

// Finishing a goal from its outcome card: the goal moves to the Wins shelf.
GoalSheetFrame {
    id: root
    objectName: "goalFinishSheet"
    required property GoalPageData page
    title: "Finish"
    onCloseRequested: page.closeFinish()
    Column {
        width: parent.width
        spacing: 16
        CalmText {
            objectName: "finishQuestion"
            width: parent.width
            text: root.page.header.finishQuestion || ""
        }
        CalmButton {
            objectName: "finishIt"
            kind: "primary"
            fullWidth: true
            enabled: !root.page.outcomeBusy
            text: "Finish it"
            onClicked: root.page.finishGoal()
        }
        CalmText {
            visible: root.page.cardNote.length > 0
            width: parent.width
            text: root.page.cardNote
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
            color: Calm.alert
        }
    }
}

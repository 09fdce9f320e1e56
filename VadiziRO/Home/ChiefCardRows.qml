import QtQuick
import VadiziRO

// The buttons under the card's item, one under the other: the main action
// full width, the others quiet below it. A draft offers approving only when
// its whole text shows; one whose wording is tied to an earlier day is
// rewritten, read, put off or cancelled instead. Buttons that change
// something are steady: a tap on a card that just moved is held back.
Column {
    id: rows
    objectName: "chiefRows"
    required property ChiefCardData card
    readonly property ChiefCardModel chief: AppModel.home.chief
    readonly property string pid: card.pid
    readonly property string title: card.title
    readonly property string stepKey: card.goalId + "/" + card.taskId
    readonly property int layout: card.layout
    readonly property bool stepLike: card.kind === ChiefCardData.StepItem || card.kind === ChiefCardData.WaitingItem
    spacing: 4
    enabled: card.rowEnabled

    // ---- a draft
    SteadyButton {
        objectName: "chiefApprove"
        visible: rows.layout === ChiefCardData.Fits
        verb: "approve"
        tapKey: "approve/" + rows.pid
        kind: Buttons.Kind.Primary
        fullWidth: true
        minHeight: 56
        text: rows.card.approveLabel
        accessibleName: text + ": " + rows.title
        onClicked: rows.chief.approve(rows.pid)
    }
    SteadyButton {
        objectName: "chiefRewrite"
        visible: rows.layout === ChiefCardData.Stale
        verb: "edit"
        tapKey: "edit/" + rows.pid
        kind: Buttons.Kind.Primary
        fullWidth: true
        minHeight: 56
        text: HomeWords.rewrite
        accessibleName: text + ": " + rows.title
        onClicked: rows.chief.rewrite(rows.pid)
    }
    CalmButton {
        objectName: "chiefReadAll"
        visible: rows.layout === ChiefCardData.ReadFirst || rows.layout === ChiefCardData.Stale
        anchors.horizontalCenter: parent.horizontalCenter
        kind: rows.layout === ChiefCardData.ReadFirst ? Buttons.Kind.Primary : Buttons.Kind.Tertiary
        fullWidth: rows.layout === ChiefCardData.ReadFirst
        minHeight: rows.layout === ChiefCardData.ReadFirst ? 56 : 0
        text: HomeWords.readItAll
        Accessible.name: text + ": " + rows.title
        onClicked: rows.chief.readItAll(rows.pid)
    }
    SteadyButton {
        objectName: "chiefLater"
        visible: rows.card.kind === ChiefCardData.ApprovalItem
        anchors.horizontalCenter: parent.horizontalCenter
        verb: "later"
        tapKey: "later/" + rows.pid
        kind: Buttons.Kind.Tertiary
        text: HomeWords.later
        accessibleName: text + ": " + rows.title
        hint: HomeWords.laterHint
        onClicked: rows.chief.snooze(rows.pid)
    }
    SteadyButton {
        objectName: "chiefCancel"
        visible: rows.layout === ChiefCardData.Stale
        anchors.horizontalCenter: parent.horizontalCenter
        verb: "cancel"
        tapKey: "cancel/" + rows.pid
        kind: Buttons.Kind.Tertiary
        text: HomeWords.cancelDraft
        accessibleName: text + ": " + rows.title
        onClicked: rows.chief.cancel(rows.pid)
    }

    // ---- a step, or a step waiting on somebody
    SteadyButton {
        objectName: "chiefDone"
        visible: rows.card.kind === ChiefCardData.StepItem
        verb: "markDone"
        tapKey: "done/" + rows.stepKey
        kind: Buttons.Kind.Primary
        fullWidth: true
        minHeight: 56
        text: HomeWords.done
        accessibleName: text + ": " + rows.title
        onClicked: rows.chief.markDone(rows.card.goalId, rows.card.taskId)
    }
    SteadyButton {
        objectName: "chiefCameIn"
        visible: rows.card.kind === ChiefCardData.WaitingItem
        verb: "markDone"
        tapKey: "done/" + rows.stepKey
        kind: Buttons.Kind.Primary
        fullWidth: true
        minHeight: 56
        text: HomeWords.cameIn
        accessibleName: text + ": " + rows.title
        onClicked: rows.chief.itCameIn(rows.card.goalId, rows.card.taskId)
    }
    SteadyButton {
        objectName: "chiefMove"
        visible: rows.card.kind === ChiefCardData.StepItem
        anchors.horizontalCenter: parent.horizontalCenter
        verb: "move"
        tapKey: "move/" + rows.stepKey
        kind: Buttons.Kind.Tertiary
        text: rows.card.moveLabel
        onClicked: rows.card.late ? rows.chief.startMove(rows.card.goalId, rows.card.taskId)
                                              : rows.chief.moveToTomorrow(rows.card.goalId, rows.card.taskId)
    }
    SteadyButton {
        objectName: "chiefRemind"
        visible: rows.card.kind === ChiefCardData.WaitingItem
        anchors.horizontalCenter: parent.horizontalCenter
        verb: "move"
        tapKey: "move/" + rows.stepKey
        kind: Buttons.Kind.Tertiary
        text: HomeWords.remindMonday
        onClicked: rows.chief.remindMonday(rows.card.goalId, rows.card.taskId)
    }
    SteadyButton {
        objectName: "chiefStepLater"
        visible: rows.stepLike
        anchors.horizontalCenter: parent.horizontalCenter
        verb: "later"
        tapKey: "later/" + rows.card.itemId
        kind: Buttons.Kind.Tertiary
        text: HomeWords.later
        onClicked: rows.chief.laterToday(rows.card.itemId)
    }
}

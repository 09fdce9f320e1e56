import QtQuick
import VadiziRO

// The helper's guardrails: a budget pause with its raise, hand-offs to
// decide, and the latest events. Every button waits while a write runs.
CalmCard {
    id: root
    objectName: "goalGuardCard"
    required property GoalPageData page
    readonly property var card: page.guardCard
    readonly property bool busy: page.guardBusy
    radius: 22
    Accessible.role: Accessible.Grouping
    Accessible.name: "Guardrails"

    Column {
        width: parent.width
        spacing: 14

        Column {
            objectName: "guardBudget"
            visible: root.card.paused || false
            width: parent.width
            spacing: 8
            GoalEyebrow { text: "Paused for budget"; width: parent.width }
            CalmText {
                objectName: "guardBudgetLine"
                width: parent.width
                text: root.card.budgetLine || ""
            }
            CalmText {
                width: parent.width
                text: "The plan and its steps still work. Only the helper waits."
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                color: Calm.slate
            }
            CalmButton {
                objectName: "guardRaise"
                kind: "secondary"
                fullWidth: true
                enabled: !root.busy
                text: root.busy ? "Raising..." : (root.card.raiseLabel || "")
                onClicked: root.page.raiseBudget()
            }
        }
        Repeater {
            model: root.card.handoffs || []
            delegate: Column {
                id: handoff
                required property var modelData
                objectName: "guardHandoff_" + modelData.hid
                width: parent.width
                spacing: 8
                GoalEyebrow { text: "Hand a step to another goal?"; width: parent.width }
                CalmText { width: parent.width; text: handoff.modelData.line }
                CalmText {
                    visible: handoff.modelData.why.length > 0
                    width: parent.width
                    text: handoff.modelData.why
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                    color: Calm.slate
                }
                Row {
                    visible: handoff.modelData.canApprove
                    width: parent.width
                    spacing: 10
                    CalmButton {
                        objectName: "guardApprove_" + handoff.modelData.hid
                        width: (parent.width - 10) / 2
                        kind: "primary"
                        text: "Hand it over"
                        enabled: !root.busy
                        onClicked: root.page.decideHandoff(handoff.modelData.hid, true)
                    }
                    CalmButton {
                        objectName: "guardKeep_" + handoff.modelData.hid
                        width: (parent.width - 10) / 2
                        kind: "secondary"
                        text: "Keep it here"
                        enabled: !root.busy
                        onClicked: root.page.decideHandoff(handoff.modelData.hid, false)
                    }
                }
                CalmText {
                    visible: !handoff.modelData.canApprove
                    width: parent.width
                    text: handoff.modelData.reason
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                    color: Calm.slate
                }
                CalmButton {
                    objectName: "guardDismiss_" + handoff.modelData.hid
                    visible: !handoff.modelData.canApprove
                    kind: "secondary"
                    fullWidth: true
                    text: "Dismiss"
                    enabled: !root.busy
                    onClicked: root.page.decideHandoff(handoff.modelData.hid, false)
                }
            }
        }
        Column {
            objectName: "guardEvents"
            visible: (root.card.events || []).length > 0
            width: parent.width
            spacing: 6
            GoalEyebrow { text: "Guardrails"; width: parent.width }
            Repeater {
                model: root.card.events || []
                delegate: CalmText {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                }
            }
        }
        CalmText {
            objectName: "guardNote"
            visible: root.page.guardNote.length > 0
            width: parent.width
            text: root.page.guardNote
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
            color: Calm.slate
        }
    }
}

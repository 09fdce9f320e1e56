pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The helper's guardrails: a budget pause with its raise, hand-offs to
// decide, and the latest events. Every button waits while a write runs.
CalmCard {
    id: root
    objectName: "goalGuardCard"
    required property GoalPageData page
    readonly property goalPageGuard card: page.guardCard
    readonly property bool busy: page.guardBusy
    radius: 22
    Accessible.role: Accessible.Grouping
    Accessible.name: GoalsWords.guardrails

    Column {
        width: parent.width
        spacing: 14

        Column {
            objectName: "guardBudget"
            visible: root.card.paused
            width: parent.width
            spacing: 8
            GoalEyebrow { text: GoalsWords.pausedForBudget; width: parent.width }
            CalmText {
                objectName: "guardBudgetLine"
                width: parent.width
                text: root.card.budgetLine
            }
            CalmText {
                width: parent.width
                text: GoalsWords.guardNote
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
            CalmButton {
                objectName: "guardRaise"
                kind: Buttons.Kind.Secondary
                fullWidth: true
                enabled: !root.busy
                text: root.busy ? GoalsWords.raising : (root.card.raiseLabel)
                onClicked: root.page.raiseBudget()
            }
        }
        Repeater {
            model: root.card.handoffs
            delegate: Column {
                id: handoff
                required property goalGuardHandoff modelData
                objectName: "guardHandoff_" + modelData.hid
                width: parent.width
                spacing: 8
                GoalEyebrow { text: GoalsWords.handAStepOver; width: parent.width }
                CalmText { width: parent.width; text: handoff.modelData.line }
                CalmText {
                    visible: handoff.modelData.why.length > 0
                    width: parent.width
                    text: handoff.modelData.why
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                }
                Row {
                    visible: handoff.modelData.canApprove
                    width: parent.width
                    spacing: 10
                    CalmButton {
                        objectName: "guardApprove_" + handoff.modelData.hid
                        width: (parent.width - 10) / 2
                        kind: Buttons.Kind.Primary
                        text: GoalsWords.handItOver
                        enabled: !root.busy
                        onClicked: root.page.decideHandoff(handoff.modelData.hid, true)
                    }
                    CalmButton {
                        objectName: "guardKeep_" + handoff.modelData.hid
                        width: (parent.width - 10) / 2
                        kind: Buttons.Kind.Secondary
                        text: GoalsWords.keepItHere
                        enabled: !root.busy
                        onClicked: root.page.decideHandoff(handoff.modelData.hid, false)
                    }
                }
                CalmText {
                    visible: !handoff.modelData.canApprove
                    width: parent.width
                    text: handoff.modelData.reason
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                }
                CalmButton {
                    objectName: "guardDismiss_" + handoff.modelData.hid
                    visible: !handoff.modelData.canApprove
                    kind: Buttons.Kind.Secondary
                    fullWidth: true
                    text: GoalsWords.dismiss
                    enabled: !root.busy
                    onClicked: root.page.decideHandoff(handoff.modelData.hid, false)
                }
            }
        }
        Column {
            objectName: "guardEvents"
            visible: root.card.events.length > 0
            width: parent.width
            spacing: 6
            GoalEyebrow { text: GoalsWords.guardrails; width: parent.width }
            Repeater {
                model: root.card.events
                delegate: CalmText {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                }
            }
        }
        CalmText {
            objectName: "guardNote"
            visible: root.page.guardNote.length > 0
            width: parent.width
            text: root.page.guardNote
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
    }
}

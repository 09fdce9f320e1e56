import QtQuick
import VadiziRO

// What the goal needs from the person now: a waiting draft, the next or late
// step with Done and a move, a step that waits on someone, the helper's
// planning questions, an empty plan, or the outcome question.
CalmCard {
    id: root
    objectName: "goalTopCard"
    required property GoalPageData page
    // The planning card asks the page to scroll its conversation to the questions.
    signal questionAsked()
    readonly property goalPageTop card: page.top
    readonly property int kind: card.kind
    readonly property bool stepCard: kind === GoalPageData.TopKind.Late || kind === GoalPageData.TopKind.Next || kind === GoalPageData.TopKind.Waiting
    readonly property bool plainCard: stepCard || kind === GoalPageData.TopKind.Approval
    radius: 22

    Column {
        width: parent.width
        spacing: 12

        GoalEyebrow {
            objectName: "topEyebrow"
            width: parent.width
            text: root.card.eyebrow
        }
        CalmText {
            objectName: "topHeadline"
            visible: root.card.hasContent && root.plainCard
            width: parent.width
            text: root.card.headline
            font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
        }
        CalmText {
            objectName: "topLine"
            visible: root.card.hasContent && root.plainCard && root.card.line.length > 0
            width: parent.width
            text: root.card.line
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
            Accessible.name: root.card.lineSpoken || text
        }

        // A waiting draft.
        CalmButton {
            objectName: "topReadIt"
            visible: root.kind === GoalPageData.TopKind.Approval && root.card.hasContent
            kind: Buttons.Kind.Primary
            fullWidth: true
            minHeight: 56
            text: GoalsWords.readIt
            onClicked: root.page.readDraft(root.card.pid)
        }

        // A step: Done (or It came in) and a move.
        CalmButton {
            objectName: "topDone"
            visible: root.stepCard && root.card.hasContent
            kind: Buttons.Kind.Primary
            fullWidth: true
            minHeight: 56
            text: root.card.mainLabel
            Accessible.name: root.card.mainSpoken || text
            onClicked: root.page.markDone(root.card.stepId, root.card.mainToast)
        }
        CalmButton {
            objectName: "topMove"
            visible: root.stepCard && root.card.hasContent
            kind: Buttons.Kind.Tertiary
            text: root.card.sideLabel
            onClicked: {
                if (root.card.sideAction === GoalPageData.SideAction.Tomorrow)
                    root.page.moveToTomorrow(root.card.stepId)
                else if (root.card.sideAction === GoalPageData.SideAction.Monday)
                    root.page.remindMonday(root.card.stepId)
                else
                    root.page.startMove(root.card.stepId)
            }
        }
        Loader {
            objectName: "topPickerHolder"
            active: root.card.pickerOpen
            visible: active
            width: parent.width
            // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
            // qmllint disable unqualified
            sourceComponent: DayPickerInPlace {
                width: parent ? parent.width : 0
                choices: root.page.plan.dayChoices
                canKeep: true
                onPick: day => root.page.moveTo(root.card.stepId, day)
                onKeep: root.page.keepDay()
            }
            // qmllint enable unqualified
        }

        // The helper's two planning questions.
        Item {
            objectName: "topPlanning"
            visible: root.kind === GoalPageData.TopKind.Planning
            width: parent.width
            implicitHeight: planning.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: (root.card.headline) + " " + (root.card.line)
            Column {
                id: planning
                width: parent.width
                spacing: 8
                CalmText {
                    width: parent.width
                    text: root.card.headline
                    font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
                    Accessible.ignored: true
                }
                CalmText {
                    width: parent.width
                    text: root.card.line
                    font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
                    color: Calm.jadeText
                    Accessible.ignored: true
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.questionAsked()
            }
        }

        // Nothing left on the plan.
        CalmText {
            objectName: "topNothingLeft"
            visible: root.kind === GoalPageData.TopKind.None
            width: parent.width
            text: root.card.headline
        }
        CalmButton {
            objectName: "topAddStep"
            visible: root.kind === GoalPageData.TopKind.None
            kind: Buttons.Kind.Secondary
            fullWidth: true
            text: GoalsWords.addAStep
            onClicked: root.page.openAddStep()
        }

        GoalOutcomeCard {
            visible: root.kind === GoalPageData.TopKind.Outcome || root.kind === GoalPageData.TopKind.Missed
            width: parent.width
            page: root.page
        }
    }
}

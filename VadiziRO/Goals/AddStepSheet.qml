import QtQuick
import VadiziRO

// Adding a step of one's own to a goal: what needs doing, an optional day,
// a preview of the plan line, and "Add"; then the confirmation.
GoalSheetFrame {
    id: root
    objectName: "addStepSheet"
    required property string goalId
    property string day: ""
    property bool added: false
    readonly property goalAddStep info: AppModel.goalsArea.addStepInfo(goalId)
    readonly property bool saving: AppModel.goalsArea.busy
    title: GoalsWords.addAStep

    Connections {
        target: AppModel.goalsArea
        function onStepAdded(goalId, ok) {
            if (goalId === root.goalId && ok) {
                root.added = true
                root.reveal(doneLine)
            }
        }
    }
    Component.onCompleted: field.forceActiveFocus()

    Column {
        id: doneLine
        objectName: "addStepDone"
        visible: root.added
        width: parent.width
        spacing: 16
        CalmText {
            width: parent.width
            text: root.info.addedTo
            font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
        }
        CalmButton {
            objectName: "addStepBack"
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: root.info.backTo
            onClicked: root.closeRequested()
        }
    }
    Column {
        objectName: "addStepForm"
        visible: !root.added
        width: parent.width
        spacing: 16
        CalmText {
            width: parent.width
            text: root.info.yourGoal
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Calm.eyebrow
            color: Calm.jadeText
        }
        CalmText {
            width: parent.width
            text: GoalsWords.whatNeedsDoing
            font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
        }
        Rectangle {
            width: parent.width
            height: field.implicitHeight + 28
            radius: 16
            color: Calm.card
            WordsEdit {
                id: field
                objectName: "addStepTitle"
                x: 14
                y: 14
                width: parent.width - 28
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                color: Calm.ink
                Accessible.name: GoalsWords.whatNeedsDoing
                CalmText {
                    wrapMode: Text.NoWrap
                    visible: field.text.length === 0
                    text: GoalsWords.stepExample
                    textFormat: Text.PlainText
                    font: field.font
                    color: Calm.slate
                }
            }
        }
        CalmText {
            wrapMode: Text.NoWrap
            text: GoalsWords.when
            textFormat: Text.PlainText
            font: Calm.eyebrow
            color: Calm.slate
        }
        Row {
            spacing: 8
            CalmButton {
                objectName: "addStepToday"
                kind: Buttons.Kind.Secondary
                text: GoalsWords.today
                onClicked: root.day = root.info.today
            }
            CalmButton {
                objectName: "addStepNoDay"
                kind: Buttons.Kind.Secondary
                text: GoalsWords.noDay
                onClicked: root.day = ""
            }
        }
        DayPickerInPlace {
            width: parent.width
            choices: root.info.dayChoices
            chosen: root.day
            onPick: day => root.day = day
        }
        CalmText {
            wrapMode: Text.NoWrap
            text: GoalsWords.onThePlan
            textFormat: Text.PlainText
            font: Calm.eyebrow
            color: Calm.slate
        }
        CalmCard {
            objectName: "addStepPreview"
            width: parent.width
            Accessible.role: Accessible.StaticText
            Accessible.name: previewTitle.text + ", " + previewDetails.text
            Item {
                width: parent.width
                height: Math.max(previewTitle.implicitHeight, previewDetails.implicitHeight)
                CalmIcon {
                    id: ring
                    symbol: "circle"
                    color: Calm.jadeText
                    anchors.verticalCenter: previewTitle.verticalCenter
                }
                CalmText {
                    id: previewTitle
                    objectName: "addStepPreviewTitle"
                    x: ring.width + 10
                    width: parent.width - x - previewDetails.implicitWidth - 8
                    text: field.text.length > 0 ? field.text : GoalsWords.yourStep
                    Accessible.ignored: true
                }
                CalmText {
                    id: previewDetails
                    objectName: "addStepPreviewDetails"
                    anchors.right: parent.right
                    anchors.baseline: previewTitle.baseline
                    wrapMode: Text.NoWrap
                    text: AppModel.goalsArea.addStepDetails(root.day)
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                    Accessible.ignored: true
                }
            }
        }
        CalmText {
            width: parent.width
            text: root.info.onlyYou
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
        }
        CalmText {
            objectName: "addStepError"
            visible: AppModel.goalsArea.problem.length > 0
            width: parent.width
            text: AppModel.goalsArea.problem
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
        CalmButton {
            objectName: "addStepAdd"
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: root.saving ? GoalsWords.adding : GoalsWords.add
            enabled: !root.saving && field.text.trim().length > 0 && root.info.hasPlan
            onClicked: AppModel.goalsArea.addStep(root.goalId, field.text, root.day)
        }
    }
}

import QtQuick
import VadiziRO

// Adding a step to a plan from the Goals tab: what the step is, and a day
// unless "Give it a day" is off. The model trims and checks the title, writes
// the step and answers with a sentence when it was not added.
GoalSheetFrame {
    id: root
    objectName: "addTaskSheet"
    property GoalsTabData tab
    property string planId
    readonly property goalAddTask info: tab.addInfo(planId)
    property bool hasDay: true
    // Today in the person's zone until the person changes it.
    property string day: info.today
    title: GoalsWords.addAStep
    closeLabel: GoalsWords.close
    panelWidth: 460
    panelMinHeight: 420

    Component.onCompleted: {
        tab.clearAddProblem()
        field.forceActiveFocus()
    }
    Connections {
        target: root.tab
        function onStepAdded(planId, ok) {
            if (ok && planId === root.planId)
                root.closeRequested()
        }
    }

    Column {
        width: parent.width
        spacing: 16
        CalmText {
            objectName: "addTaskEyebrow"
            width: parent.width
            text: root.info.eyebrow
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Calm.eyebrow
            color: Calm.jadeText
        }
        Rectangle {
            width: parent.width
            height: field.implicitHeight + 28
            radius: 16
            color: Calm.card
            border.width: 1
            border.color: Calm.cardEdge
            WordsEdit {
                id: field
                objectName: "addTaskTitle"
                x: 14
                y: 14
                width: parent.width - 28
                font: Calm.body
                color: Calm.ink
                Accessible.name: GoalsWords.whatIsTheStep
                CalmText {
                    visible: field.text.length === 0
                    text: GoalsWords.whatIsTheStep
                    textFormat: Text.PlainText
                    font: field.font
                    color: Calm.slate
                }
            }
        }
        GoalDayToggle {
            objectName: "addTaskHasDay"
            width: parent.width
            text: GoalsWords.giveItADay
            checked: root.hasDay
            onToggled: root.hasDay = checked
        }
        Item {
            objectName: "addTaskDay"
            visible: root.hasDay
            width: parent.width
            height: Math.max(dayLabel.implicitHeight, stepper.height)
            Accessible.role: Accessible.Grouping
            Accessible.name: GoalsWords.day
            CalmText {
                id: dayLabel
                anchors.verticalCenter: parent.verticalCenter
                text: GoalsWords.day
                textFormat: Text.PlainText
                font: Calm.body
                color: Calm.ink
            }
            Row {
                id: stepper
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                CalmButton {
                    objectName: "addTaskDayBack"
                    kind: Buttons.Kind.Quiet
                    symbol: "chevron.left"
                    text: ""
                    Accessible.name: GoalsWords.previousDay
                    onClicked: root.day = root.tab.shiftDay(root.day, -1)
                }
                CalmText {
                    objectName: "addTaskDayText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.tab.dayLabel(root.day)
                    textFormat: Text.PlainText
                    font: Calm.body
                    color: Calm.jadeText
                }
                CalmButton {
                    objectName: "addTaskDayNext"
                    kind: Buttons.Kind.Quiet
                    symbol: "chevron.right"
                    text: ""
                    Accessible.name: GoalsWords.nextDay
                    onClicked: root.day = root.tab.shiftDay(root.day, 1)
                }
            }
        }
        CalmText {
            objectName: "addTaskError"
            visible: text.length > 0
            width: parent.width
            text: root.tab.addProblem
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
        CalmButton {
            objectName: "addTaskAdd"
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: root.tab.adding ? "" : GoalsWords.addStep
            enabled: !root.tab.adding && root.tab.titleReady(field.text)
            onClicked: root.tab.addStep(root.planId, field.text, root.hasDay, root.day)
            DraftSpinner {
                objectName: "addTaskSpinner"
                anchors.centerIn: parent
                visible: root.tab.adding
                colour: Calm.onFill
            }
        }
    }
}

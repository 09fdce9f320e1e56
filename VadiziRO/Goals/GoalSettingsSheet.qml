import QtQuick
import VadiziRO

// A goal's settings: its helper (face, name, what it is for and knows), the
// rename and face section, and the closing answers with their confirmations.
GoalSheetFrame {
    id: root
    objectName: "goalSettingsSheet"
    required property string goalId
    // The finish view is up (it writes the close itself).
    property bool finishing: false
    readonly property goalSettingsGoal goal: sheetModel.goal
    title: GoalsWords.goalSettings
    closeLabel: GoalsWords.done
    closeOnLeft: false

    GoalSettingsData {
        id: sheetModel
        area: AppModel.goalsArea
        goalId: root.goalId
        onDismiss: root.closeRequested()
        onAskingChanged: if (sheetModel.asking !== GoalSettingsData.Asking.NotAsking) root.reveal(confirmCard)
    }

    CalmText {
        objectName: "settingsMissing"
        visible: !root.goal.present
        width: parent.width
        text: GoalsWords.goalGone
    }
    Column {
        objectName: "settingsContent"
        visible: root.goal.present
        enabled: !sheetModel.working
        width: parent.width
        spacing: 18

        Column {
            width: parent.width
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: root.goal.helper.name + ", " + root.goal.helperFor
            // A new face stamps in; a new name plays one tap.
            StampOn {
                objectName: "settingsFaceStamp"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                trigger: root.goal.helper.initial
                GoalFace {
                    objectName: "settingsFace"
                    size: 72
                    width: 72
                    height: 72
                    helper: root.goal.helper
                    facesOn: root.goal.facesOn
                    progress: root.goal.progress
                    needsYou: root.goal.needsYou
                    muted: root.goal.muted
                }
                HapticPulsePlayer {
                    id: nameTap
                    objectName: "settingsNameTap"
                    pattern: "single"
                    trigger: root.goal.nameKey
                }
            }
            CalmText {
                objectName: "settingsName"
                visible: root.goal.facesOn
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.goal.helper.name
                font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
            }
            CalmText {
                visible: root.goal.facesOn
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.goal.helperFor
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
            CalmText {
                visible: root.goal.facesOn && text.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.goal.reasonLine
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
            }
        }
        GoalHelperSection {
            visible: root.goal.facesOn
            width: parent.width
            settings: sheetModel
        }
        CalmCard {
            objectName: "settingsKnows"
            width: parent.width
            Column {
                width: parent.width
                spacing: 6
                CalmText {
                    width: parent.width
                    text: root.goal.knowsHeader
                    font: Calm.eyebrow
                    color: Calm.jadeText
                }
                CalmText {
                    width: parent.width
                    text: root.goal.knows
                }
            }
        }
        CalmText {
            objectName: "settingsNote"
            visible: sheetModel.note.length > 0
            width: parent.width
            text: sheetModel.note
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
        CalmButton {
            objectName: "settingsFinish"
            visible: sheetModel.outcome === GoalSettingsData.Outcome.NoOutcome
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: root.goal.finishLabel
            onClicked: sheetModel.asking = GoalSettingsData.Asking.Finish
        }
        CalmButton {
            objectName: "settingsAskAgain"
            visible: sheetModel.outcome === GoalSettingsData.Outcome.Missed
            kind: Buttons.Kind.Primary
            fullWidth: true
            enabled: !sheetModel.closing
            text: GoalsWords.askAgain
            onClicked: sheetModel.askAgain()
        }
        CalmButton {
            objectName: "settingsYes"
            visible: sheetModel.outcome === GoalSettingsData.Outcome.Open
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: GoalsWords.yesItHappened
            onClicked: sheetModel.asking = GoalSettingsData.Asking.Finish
        }
        CalmButton {
            objectName: "settingsNo"
            visible: sheetModel.outcome === GoalSettingsData.Outcome.Open
            kind: Buttons.Kind.Secondary
            fullWidth: true
            text: GoalsWords.noForNow
            onClicked: sheetModel.asking = GoalSettingsData.Asking.No
        }
        CalmButton {
            objectName: "settingsPause"
            kind: Buttons.Kind.Secondary
            fullWidth: true
            text: GoalsWords.pause
            onClicked: sheetModel.asking = GoalSettingsData.Asking.Pause
        }
        CalmCard {
            id: confirmCard
            objectName: "settingsConfirm"
            visible: sheetModel.asking !== GoalSettingsData.Asking.NotAsking
            width: parent.width
            Accessible.role: Accessible.AlertMessage
            Accessible.name: confirmText.text
            Column {
                width: parent.width
                spacing: 12
                CalmText {
                    id: confirmText
                    width: parent.width
                    text: sheetModel.asking === GoalSettingsData.Asking.Finish ? root.goal.finishQuestion
                        : sheetModel.asking === GoalSettingsData.Asking.No ? root.goal.noQuestion
                        : root.goal.pauseQuestion
                }
                CalmButton {
                    objectName: "settingsConfirmAction"
                    kind: sheetModel.asking === GoalSettingsData.Asking.Finish ? Buttons.Kind.Primary : Buttons.Kind.Destructive
                    fullWidth: true
                    enabled: !sheetModel.closing
                    text: sheetModel.asking === GoalSettingsData.Asking.Finish ? GoalsWords.finishIt
                        : sheetModel.asking === GoalSettingsData.Asking.No ? GoalsWords.noForNow : GoalsWords.pauseIt
                    onClicked: {
                        const what = sheetModel.asking
                        sheetModel.asking = GoalSettingsData.Asking.NotAsking
                        if (what === GoalSettingsData.Asking.Finish)
                            root.finishing = true
                        else if (what === GoalSettingsData.Asking.No)
                            sheetModel.markNo()
                        else
                            sheetModel.pause()
                    }
                }
                CalmButton {
                    objectName: "settingsKeepGoing"
                    kind: Buttons.Kind.Secondary
                    fullWidth: true
                    text: GoalsWords.keepGoing
                    onClicked: sheetModel.asking = GoalSettingsData.Asking.NotAsking
                }
            }
        }
    }

    Loader {
        objectName: "settingsFinishView"
        // Over the whole settings sheet, not inside its scrolling content.
        parent: root
        anchors.fill: parent
        z: 10
        active: root.finishing
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        sourceComponent: GoalFinishSheet {
            goalId: root.goalId
            via: "app"
            onCloseRequested: root.finishing = false
            onFinished: {
                root.finishing = false
                root.closeRequested()
            }
        }
        // qmllint enable unqualified
    }
}

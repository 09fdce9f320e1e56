import QtQuick
import VadiziRO

// A goal's settings: its helper (face, name, what it is for and knows), the
// rename and face section, and the closing answers with their confirmations.
GoalSheetFrame {
    id: root
    objectName: "goalSettingsSheet"
    property string goalId
    // The confirmation on screen: "", "finish", "no" or "pause".
    property string asking: ""
    // The finish view is up (it writes the close itself).
    property bool finishing: false
    readonly property var goal: sheetModel.goal
    title: goal.sheetTitle || "Goal settings"
    closeLabel: "Done"
    closeOnLeft: false

    GoalSettingsData {
        id: sheetModel
        goalId: root.goalId
        onDismiss: root.closeRequested()
    }

    CalmText {
        objectName: "settingsMissing"
        visible: !(root.goal.present || false)
        width: parent.width
        text: "This goal is not on your list any more."
    }
    Column {
        objectName: "settingsContent"
        visible: root.goal.present || false
        enabled: !sheetModel.working
        width: parent.width
        spacing: 18

        Column {
            width: parent.width
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: (root.goal.name || "") + ", " + (root.goal.helperFor || "")
            GoalFace {
                objectName: "settingsFace"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 72
                width: 72
                height: 72
                helper: ({ shape: root.goal.shape, colour: root.goal.colour, initial: root.goal.initial,
                           name: root.goal.name, goalTitle: root.goal.title })
                facesOn: root.goal.facesOn || false
                progress: root.goal.progress || 0
                needsYou: root.goal.needsYou || false
                muted: root.goal.muted || false
            }
            CalmText {
                objectName: "settingsName"
                visible: root.goal.facesOn || false
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.goal.name || ""
                font: Calm.font(Calm.Semibold, Calm.Title3, 19)
            }
            CalmText {
                visible: root.goal.facesOn || false
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.goal.helperFor || ""
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                color: Calm.slate
            }
            CalmText {
                visible: (root.goal.facesOn || false) && text.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.goal.reasonLine || ""
                font: Calm.font(Calm.Regular, Calm.Footnote, 13)
                color: Calm.slate
            }
        }
        GoalHelperSection {
            visible: root.goal.facesOn || false
            width: parent.width
            settings: sheetModel
        }
        CalmCard {
            objectName: "settingsKnows"
            width: parent.width
            Column {
                width: parent.width
                spacing: 6
                Text {
                    width: parent.width
                    text: root.goal.knowsHeader || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Calm.eyebrow
                    color: Calm.jadeText
                }
                CalmText {
                    width: parent.width
                    text: root.goal.knows || ""
                }
            }
        }
        CalmText {
            objectName: "settingsNote"
            visible: sheetModel.note.length > 0
            width: parent.width
            text: sheetModel.note
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
            color: Calm.alert
        }
        CalmButton {
            objectName: "settingsFinish"
            visible: root.goal.outcome === "none"
            kind: "primary"
            fullWidth: true
            text: root.goal.finishLabel || ""
            onClicked: root.asking = "finish"
        }
        CalmButton {
            objectName: "settingsAskAgain"
            visible: root.goal.outcome === "missed"
            kind: "primary"
            fullWidth: true
            enabled: !sheetModel.closing
            text: "Ask again"
            onClicked: sheetModel.askAgain()
        }
        CalmButton {
            objectName: "settingsYes"
            visible: root.goal.outcome === "open"
            kind: "primary"
            fullWidth: true
            text: "Yes, it happened"
            onClicked: root.asking = "finish"
        }
        CalmButton {
            objectName: "settingsNo"
            visible: root.goal.outcome === "open"
            kind: "secondary"
            fullWidth: true
            text: "No, for now"
            onClicked: root.asking = "no"
        }
        CalmButton {
            objectName: "settingsPause"
            kind: "secondary"
            fullWidth: true
            text: "Pause"
            onClicked: root.asking = "pause"
        }
        CalmCard {
            objectName: "settingsConfirm"
            visible: root.asking.length > 0
            width: parent.width
            Accessible.role: Accessible.AlertMessage
            Accessible.name: confirmText.text
            Column {
                width: parent.width
                spacing: 12
                CalmText {
                    id: confirmText
                    width: parent.width
                    text: root.asking === "finish" ? (root.goal.finishQuestion || "")
                        : root.asking === "no" ? (root.goal.noQuestion || "") : (root.goal.pauseQuestion || "")
                }
                CalmButton {
                    objectName: "settingsConfirmAction"
                    kind: root.asking === "finish" ? "primary" : "destructive"
                    fullWidth: true
                    enabled: !sheetModel.closing
                    text: root.asking === "finish" ? "Finish it" : root.asking === "no" ? "No, for now" : "Pause it"
                    onClicked: {
                        const what = root.asking
                        root.asking = ""
                        if (what === "finish")
                            root.finishing = true
                        else if (what === "no")
                            sheetModel.markNo()
                        else
                            sheetModel.pause()
                    }
                }
                CalmButton {
                    objectName: "settingsKeepGoing"
                    kind: "secondary"
                    fullWidth: true
                    text: "Keep going"
                    onClicked: root.asking = ""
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
        sourceComponent: GoalFinishSheet {
            goalId: root.goalId
            via: "app"
            onCloseRequested: root.finishing = false
            onFinished: {
                root.finishing = false
                root.closeRequested()
            }
        }
    }
}

import QtQuick
import VadiziRO

// Starting a goal: the words (typed or dictated), Start, then meeting the
// helper the service proposes. Shown for the model's "new" sheet; closing it
// before the keep throws the started goal away.
GoalSheetFrame {
    id: root
    objectName: "newGoalSheet"
    title: newGoal.title
    closeLabel: newGoal.closeLabel
    onCloseRequested: newGoal.close()

    NewGoalSheetData {
        id: newGoal
        area: AppModel.goalsArea
        speech: AppModel.speech
        objectName: "newGoalSheetData"
    }
    Component.onCompleted: {
        if (!newGoal.atCap)
            field.forceActiveFocus()
    }

    Column {
        objectName: "newGoalCompose"
        visible: newGoal.view === NewGoalSheetData.View.Compose
        width: parent.width
        height: visible ? implicitHeight : 0
        spacing: 16

        CalmText {
            width: parent.width
            text: newGoal.prompt
            font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
            Accessible.role: Accessible.Heading
        }
        Rectangle {
            width: parent.width
            // Three to eight lines of the field's font.
            height: Math.min(Math.max(field.contentHeight, lines.height * 3), lines.height * 8) + 28
            radius: 16
            color: Calm.card
            border.width: 1
            border.color: Calm.cardEdge
            CalmText {
                wrapMode: Text.NoWrap
                id: lines
                visible: false
                text: "M"
                font: field.font
            }
            Flickable {
                x: 14
                y: 14
                width: parent.width - 28
                height: parent.height - 28
                contentHeight: field.contentHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                WordsEdit {
                    id: field
                    objectName: "newGoalWords"
                    width: parent.width
                    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                    color: Calm.ink
                    text: newGoal.text
                    onTextChanged: newGoal.text = text
                    Accessible.name: newGoal.prompt
                    CalmText {
                        visible: field.text.length === 0
                        width: parent.width
                        text: newGoal.placeholder
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: field.font
                        color: Calm.slate
                    }
                }
            }
        }
        // A button on the keyboard too: Tab reaches it, Space or Return presses it.
        ActionButton {
            objectName: "newGoalVoice"
            width: parent.width
            height: Math.max(44, implicitContentHeight)
            Accessible.name: newGoal.voiceLabel
            onClicked: newGoal.toggleVoice()
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            contentItem: NewGoalVoiceContent {
                listening: newGoal.listening
                label: newGoal.voiceLabel
            }
        }
        CalmText {
            objectName: "newGoalVoiceError"
            visible: newGoal.voiceError.length > 0
            width: parent.width
            text: newGoal.voiceError
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
        CalmText {
            objectName: "newGoalError"
            visible: newGoal.error.length > 0
            width: parent.width
            text: newGoal.error
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
        CalmButton {
            objectName: "newGoalStart"
            kind: Buttons.Kind.Primary
            fullWidth: true
            enabled: newGoal.canStart
            text: newGoal.startLabel
            onClicked: newGoal.start()
        }
        CalmText {
            objectName: "newGoalHint"
            width: parent.width
            text: newGoal.hint
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
        }
    }

    Column {
        objectName: "newGoalFull"
        visible: newGoal.view === NewGoalSheetData.View.Full
        width: parent.width
        height: visible ? implicitHeight : 0
        spacing: 16
        CalmText {
            objectName: "newGoalFullText"
            width: parent.width
            text: newGoal.fullText
        }
        CalmButton {
            objectName: "newGoalFullClose"
            kind: Buttons.Kind.Secondary
            fullWidth: true
            text: newGoal.closeLabel
            onClicked: newGoal.close()
        }
    }

    Loader {
        objectName: "newGoalMeet"
        active: newGoal.view === NewGoalSheetData.View.Meet
        width: parent.width
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        sourceComponent: MeetView {
            width: parent ? parent.width : 0
            sheet: newGoal
        }
        // qmllint enable unqualified
    }
}

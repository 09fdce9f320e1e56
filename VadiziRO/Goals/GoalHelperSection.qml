import QtQuick
import VadiziRO

// Renaming a goal's helper and giving it another face. The service decides
// about a name: it may take it, refuse it, or ask before it takes it.
Column {
    id: root
    objectName: "goalHelperSection"
    required property GoalSettingsData settings
    readonly property goalRenameConfirm confirm: settings.confirm
    spacing: 10

    Connections {
        target: root.settings
        function onFocusName() { nameField.forceActiveFocus() }
    }

    Row {
        visible: !root.settings.renaming
        spacing: 8
        CalmButton {
            objectName: "helperRename"
            kind: Buttons.Kind.Secondary
            text: GoalsWords.rename
            onClicked: root.settings.startRename()
        }
        CalmButton {
            objectName: "helperFace"
            kind: Buttons.Kind.Secondary
            text: root.settings.faceLabel
            onClicked: root.settings.changeFace()
        }
    }
    Rectangle {
        visible: root.settings.renaming
        width: parent.width
        height: nameField.implicitHeight + 28
        radius: 16
        color: Calm.card
        LineEdit {
            id: nameField
            objectName: "helperNameField"
            x: 14
            y: 14
            width: parent.width - 28
            text: root.settings.name
            onTextEdited: root.settings.name = text
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
            color: Calm.ink
            clip: true
            Accessible.name: GoalsWords.aNewName
            onAccepted: root.settings.save(false)
            CalmText {
                wrapMode: Text.NoWrap
                visible: nameField.text.length === 0
                text: GoalsWords.aNewName
                font: nameField.font
                color: Calm.slate
            }
        }
    }
    Row {
        visible: root.settings.renaming && root.confirm.message.length === 0
        spacing: 8
        CalmButton {
            objectName: "helperSave"
            kind: Buttons.Kind.Secondary
            text: GoalsWords.save
            enabled: root.settings.canSave
            onClicked: root.settings.save(false)
        }
        CalmButton {
            objectName: "helperClose"
            kind: Buttons.Kind.Secondary
            text: GoalsWords.close
            onClicked: root.settings.closeRename()
        }
    }
    CalmText {
        objectName: "helperQuestion"
        visible: root.settings.renaming && root.confirm.message.length > 0
        width: parent.width
        text: root.confirm.message
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
    }
    Row {
        visible: root.settings.renaming && root.confirm.message.length > 0
        spacing: 8
        layoutDirection: root.confirm.forceFirst ? Qt.LeftToRight : Qt.RightToLeft
        CalmButton {
            objectName: "helperForce"
            kind: Buttons.Kind.Secondary
            text: root.confirm.forceLabel
            onClicked: root.settings.save(true)
        }
        CalmButton {
            objectName: "helperPickAnother"
            kind: Buttons.Kind.Secondary
            text: GoalsWords.pickAnother
            onClicked: root.settings.pickAnother()
        }
    }
    CalmText {
        width: parent.width
        text: GoalsWords.namesRule
        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
        color: Calm.slate
    }
}

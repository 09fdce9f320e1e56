import QtQuick
import VadiziRO

// Covers the window while the model is locked. The way in is the owner check,
// asked through the model (the prompt itself is PasswordPrompt); signing out is
// the way out for someone whose password this computer cannot check, and it
// leaves nothing readable behind.
Item {
    id: root
    objectName: "lockScreen"
    Accessible.role: Accessible.Dialog
    Accessible.name: ShellWords.lockedTitle

    CalmBackground {
        anchors.fill: parent
    }
    // Nothing below takes a click while locked.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, Math.max(320, line.implicitWidth))
        spacing: 18

        OrbMark {
            size: 72
            anchors.horizontalCenter: parent.horizontalCenter
        }
        CalmText {
            wrapMode: Text.NoWrap
            objectName: "lockTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ShellWords.lockedTitle
            textFormat: Text.PlainText
            font: Calm.title
            color: Calm.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        CalmText {
            id: line
            objectName: "lockLine"
            width: parent.width
            text: ShellWords.lockedLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Calm.body
            color: Calm.slate
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            width: parent.width
            height: unlock.height + 8
            CalmButton {
                id: unlock
                objectName: "unlockButton"
                y: 8
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 320)
                kind: Buttons.Kind.Primary
                text: ShellWords.unlockWith.arg(AppModel.lockName)
                onClicked: AppModel.unlockWindow()
            }
        }
        CalmText {
            objectName: "lockHint"
            width: parent.width
            visible: text.length > 0
            text: AppModel.lockHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Calm.body
            color: Calm.slate
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        CalmButton {
            objectName: "lockSignOut"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 320)
            kind: Buttons.Kind.Secondary
            text: ShellWords.signOut
            onClicked: AppModel.signOutFromLockWindow()
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// The computer's own password check, asked while the model's owner check is
// open. The typed text goes to the check once and is wiped at once.
Item {
    id: root
    objectName: "passwordPrompt"
    readonly property OwnerAuth auth: AppModel.ownerAuth
    readonly property bool open: auth !== null && auth.prompting
    visible: open
    Accessible.role: Accessible.Dialog
    Accessible.name: ShellWords.unlockAsk.arg(auth ? auth.reason : "")

    onOpenChanged: {
        field.text = ""
        if (open)
            field.forceActiveFocus()
    }
    // Made only while the check asks, so it is mostly open from the start.
    Component.onCompleted: if (open) field.forceActiveFocus()
    // Tab goes round the field and the two answers, never to the window behind.
    KeyboardHold {
        scope: card
    }

    function send() {
        if (!root.open)
            return
        const secret = field.text
        field.text = ""
        root.auth.answer(secret)
    }
    function notNow() {
        field.text = ""
        if (root.auth)
            root.auth.cancel()
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(Calm.ground.r, Calm.ground.g, Calm.ground.b, 0.6)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    DialogSurface {
        anchors.fill: card
    }
    Column {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 360)
        padding: 20
        spacing: 12

        CalmText {
            objectName: "passwordAsk"
            width: card.width - 2 * card.padding
            text: ShellWords.unlockAsk.arg(root.auth ? root.auth.reason : "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Calm.heading
            color: Calm.ink
        }
        CalmText {
            width: card.width - 2 * card.padding
            visible: text.length > 0
            text: root.auth ? root.auth.promptText.trim() : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Calm.subhead
            color: Calm.slate
        }
        TextField {
            id: field
            objectName: "passwordField"
            width: card.width - 2 * card.padding
            height: 44
            echoMode: root.auth && root.auth.promptEchoes ? TextInput.Normal : TextInput.Password
            placeholderText: ShellWords.passwordField
            font: Calm.body
            color: Calm.ink
            placeholderTextColor: Calm.slate
            leftPadding: 14
            rightPadding: 14
            Accessible.name: ShellWords.passwordField
            // The name a reader is told: Qt withholds a password field's own.
            readonly property string secretName: ShellWords.passwordField
            background: Rectangle {
                radius: 14
                color: Calm.card
                border.width: 1
                border.color: Calm.cardEdge
            }
            onAccepted: root.send()
            Keys.onEscapePressed: root.notNow()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: card.padding
            spacing: 8
            CalmButton {
                objectName: "passwordNotNow"
                kind: Buttons.Kind.Quiet
                text: root.auth ? root.auth.cancelTitle : ""
                onClicked: root.notNow()
            }
            CalmButton {
                objectName: "passwordUnlock"
                kind: Buttons.Kind.Primary
                text: ShellWords.unlock
                onClicked: root.send()
            }
        }
    }
}

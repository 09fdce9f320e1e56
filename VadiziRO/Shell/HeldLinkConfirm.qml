import QtQuick
import VadiziRO

// A sign-in link that came from outside while someone was signed in, or while
// the window was locked, is never used silently: the model holds it until the
// person says yes here, which is asked only once the window is open.
Item {
    id: root
    objectName: "heldLinkConfirm"
    visible: AppModel.signIn.hasHeldLink && !AppModel.locked
    Accessible.role: Accessible.Dialog
    Accessible.name: AppModel.signIn.heldLinkQuestion
    // Made when the question comes: the keyboard goes to its first answer,
    // Tab stays on its answers, and Escape answers "Not now".
    Component.onCompleted: if (visible) hold.focusFirst(Qt.PopupFocusReason)
    onVisibleChanged: if (visible) hold.focusFirst(Qt.PopupFocusReason)
    Keys.onEscapePressed: event => {
        event.accepted = true
        AppModel.signIn.dropHeldLink()
    }
    KeyboardHold {
        id: hold
        scope: card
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
        width: Math.min(parent.width - 40, 400)
        padding: 20
        spacing: 16
        CalmText {
            objectName: "heldLinkQuestion"
            width: card.width - 2 * card.padding
            text: AppModel.signIn.heldLinkQuestion
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: card.padding
            spacing: 8
            CalmButton {
                objectName: "heldLinkNotNow"
                kind: Buttons.Kind.Quiet
                text: SignInWords.keepAccount
                onClicked: AppModel.signIn.dropHeldLink()
            }
            CalmButton {
                objectName: "heldLinkUse"
                kind: Buttons.Kind.Primary
                text: SignInWords.useLink
                onClicked: AppModel.signIn.confirmHeldLink()
            }
        }
    }
}

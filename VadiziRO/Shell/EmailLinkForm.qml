import QtQuick
import VadiziRO

// The e-mailed link: the address form, or, once the model sent it, the card
// that says where it went. The address goes to the model exactly as typed.
Column {
    id: root
    objectName: "emailLinkForm"
    spacing: 12
    readonly property bool sent: SignInFlow.email === "sent"

    function send() {
        field.focus = false
        SignInFlow.sendEmailLink(field.text)
    }

    Column {
        objectName: "emailForm"
        visible: !root.sent
        width: root.width
        spacing: 12
        CalmText {
            wrapMode: Text.NoWrap
            topPadding: 4
            text: SignInFlow.texts.emailEyebrow
            textFormat: Text.PlainText
            font: Calm.eyebrow
            color: Calm.jadeText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        SignInField {
            id: field
            objectName: "emailField"
            width: parent.width
            label: SignInFlow.texts.emailField
            placeholderText: SignInFlow.texts.emailPlaceholder
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
            onAccepted: root.send()
        }
        CalmText {
            objectName: "emailProblem"
            width: parent.width
            visible: SignInFlow.email === "failed"
            text: SignInFlow.email === "failed" ? SignInFlow.emailText : ""
            font: Calm.subhead
            color: Calm.alert
        }
        CalmButton {
            objectName: "sendLinkButton"
            kind: "secondary"
            fullWidth: true
            enabled: SignInFlow.email !== "sending"
            text: SignInFlow.email === "sending" ? "" : SignInFlow.texts.sendLink
            Accessible.name: SignInFlow.texts.sendLink
            onClicked: root.send()
            BusyDots {
                anchors.centerIn: parent
                visible: SignInFlow.email === "sending"
                color: Calm.ink
            }
        }
    }

    Item {
        objectName: "sentCard"
        visible: root.sent
        width: root.width
        height: visible ? sentColumn.implicitHeight : 0
        CardSurface {
            anchors.fill: parent
            radius: 24
        }
        Column {
            id: sentColumn
            width: parent.width
            padding: 18
            spacing: 12
            CalmText {
                wrapMode: Text.NoWrap
                text: SignInFlow.texts.sentEyebrow
                textFormat: Text.PlainText
                font: Calm.eyebrow
                color: Calm.jadeText
            }
            CalmText {
                objectName: "sentTo"
                width: sentColumn.width - 36
                text: root.sent ? SignInFlow.texts.sentTo.arg(SignInFlow.emailText) : ""
                font: Calm.heading
            }
            CalmText {
                width: sentColumn.width - 36
                text: SignInFlow.texts.sentHelp
                color: Calm.slate
            }
            Item {
                width: sentColumn.width - 36
                height: again.height
                CalmButton {
                    id: again
                    objectName: "sendAgainButton"
                    kind: "quiet"
                    text: SignInFlow.texts.sendAgain
                    onClicked: SignInFlow.resendEmailLink()
                }
                CalmButton {
                    objectName: "differentEmailButton"
                    anchors.right: parent.right
                    kind: "quiet"
                    text: SignInFlow.texts.differentEmail
                    onClicked: SignInFlow.useDifferentEmail()
                }
            }
        }
    }
}

import QtQuick
import VadiziRO

// The e-mailed link: the address form, or, once the model sent it, the card
// that says where it went. The address goes to the model exactly as typed.
Column {
    id: root
    objectName: "emailLinkForm"
    spacing: 12
    readonly property bool sent: AppModel.signIn.state === SignInArea.Sent

    function send() {
        field.focus = false
        AppModel.signIn.emailLink(field.text)
    }

    Column {
        objectName: "emailForm"
        visible: !root.sent
        width: root.width
        spacing: 12
        CalmText {
            wrapMode: Text.NoWrap
            topPadding: 4
            text: SignInWords.emailEyebrow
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
            label: SignInWords.emailField
            placeholderText: SignInWords.emailPlaceholder
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
            onAccepted: root.send()
        }
        CalmText {
            objectName: "emailProblem"
            width: parent.width
            visible: AppModel.signIn.state === SignInArea.Failed
            text: AppModel.signIn.failure
            font: Calm.subhead
            color: Calm.alert
        }
        BusyButton {
            objectName: "sendLinkButton"
            kind: Buttons.Kind.Secondary
            fullWidth: true
            enabled: AppModel.signIn.state !== SignInArea.Sending
            busy: AppModel.signIn.state === SignInArea.Sending
            title: SignInWords.sendLink
            onClicked: root.send()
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
                text: SignInWords.sentEyebrow
                textFormat: Text.PlainText
                font: Calm.eyebrow
                color: Calm.jadeText
            }
            CalmText {
                objectName: "sentTo"
                width: sentColumn.width - 36
                text: AppModel.signIn.sentLine
                font: Calm.heading
            }
            CalmText {
                width: sentColumn.width - 36
                text: SignInWords.sentHelp
                color: Calm.slate
            }
            Item {
                width: sentColumn.width - 36
                height: again.height
                CalmButton {
                    id: again
                    objectName: "sendAgainButton"
                    kind: Buttons.Kind.Quiet
                    text: SignInWords.sendAgain
                    onClicked: AppModel.signIn.sendAgain()
                }
                CalmButton {
                    objectName: "differentEmailButton"
                    anchors.right: parent.right
                    kind: Buttons.Kind.Quiet
                    text: SignInWords.differentEmail
                    onClicked: AppModel.signIn.useDifferentEmail()
                }
            }
        }
    }
}

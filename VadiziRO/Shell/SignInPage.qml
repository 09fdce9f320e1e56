import QtQuick
import VadiziRO

// The page of a window nobody is signed in to: the browser sign-in first, and
// behind "I have a link" a pasted link, an e-mailed link, Google and a
// password. It starts nothing itself: every action goes to the model, and
// progress and failures are read back from it.
Flickable {
    id: root
    objectName: "signInPage"
    property bool showOtherWays: false
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 80)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.role: Accessible.Pane
    Accessible.name: SignInFlow.texts.title

    Column {
        id: column
        width: Math.min(root.width - 40, 440)
        x: (root.width - width) / 2
        y: Math.max(40, (root.height - implicitHeight) / 2)
        spacing: 18

        // The model's sentence: after a failed sign-in, a sign-out elsewhere or an empty clipboard.
        CalmText {
            objectName: "waitingNotice"
            width: column.width
            visible: text.length > 0 && SignInFlow.browser === "waiting"
            text: SignInFlow.notice
            horizontalAlignment: Text.AlignHCenter
            font: Calm.subhead
            color: Calm.alert
            Accessible.role: Accessible.AlertMessage
        }

        BrowserWaitingView {
            width: column.width
            visible: SignInFlow.browser === "waiting"
        }

        Column {
            objectName: "signInFinishing"
            width: column.width
            visible: SignInFlow.browser === "finishing"
            spacing: 18
            OrbMark {
                size: 64
                anchors.horizontalCenter: parent.horizontalCenter
            }
            CalmText {
                wrapMode: Text.NoWrap
                anchors.horizontalCenter: parent.horizontalCenter
                text: SignInFlow.texts.signingIn
                textFormat: Text.PlainText
                font: Calm.title
                color: Calm.ink
            }
        }

        Column {
            id: main
            objectName: "signInMain"
            width: column.width
            visible: SignInFlow.browser === "idle"
            spacing: 18

            OrbMark {
                size: 64
                anchors.horizontalCenter: parent.horizontalCenter
            }
            CalmText {
                objectName: "signInTitle"
                width: main.width
                horizontalAlignment: Text.AlignHCenter
                text: SignInFlow.texts.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Calm.display
                color: Calm.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            CalmText {
                objectName: "signInSubtitle"
                width: main.width
                horizontalAlignment: Text.AlignHCenter
                text: SignInFlow.texts.subtitle
                color: Calm.slate
            }
            // The notice sits here, between the subtitle and the browser button.
            Item {
                width: main.width
                height: visible ? notice.implicitHeight : 0
                visible: SignInFlow.notice.length > 0
                CalmText {
                    id: notice
                    objectName: "signInNotice"
                    width: parent.width
                    text: SignInFlow.notice
                    horizontalAlignment: Text.AlignHCenter
                    font: Calm.subhead
                    color: Calm.alert
                }
            }
            CalmButton {
                id: browserButton
                objectName: "browserSignInButton"
                kind: "primary"
                fullWidth: true
                minHeight: 56
                symbol: "arrow.up.forward.app"
                text: SignInFlow.texts.browserButton
                Accessible.description: SignInFlow.texts.browserHint
                onClicked: SignInFlow.startBrowser()
            }
            AppleSignInButton {}
            CalmButton {
                objectName: "otherWaysButton"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "quiet"
                text: root.showOtherWays ? SignInFlow.texts.hideOtherWays : SignInFlow.texts.showOtherWays
                Accessible.description: root.showOtherWays ? SignInFlow.texts.expanded : SignInFlow.texts.collapsed
                onClicked: root.showOtherWays = !root.showOtherWays
            }
            Column {
                objectName: "otherWays"
                width: main.width
                visible: opacity > 0
                opacity: root.showOtherWays ? 1 : 0
                height: root.showOtherWays ? implicitHeight : 0
                spacing: 12
                Behavior on opacity {
                    enabled: !Calm.reduceMotion
                    NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                }
                PasteLinkButton {}
                EmailLinkForm {
                    width: main.width
                }
                SocialSignInButtons {
                    width: main.width
                    visible: SignInFlow.email !== "sent"
                }
            }
        }
    }
    // Return is the browser button's shortcut while the main page shows and no field takes it.
    Keys.onReturnPressed: if (SignInFlow.browser === "idle") SignInFlow.startBrowser()
}

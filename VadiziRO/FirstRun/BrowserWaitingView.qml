import QtQuick
import VadiziRO

// While browser sign-in waits: where to go on, open the page again, or give up.
// Goes inside the sign-in page's own FirstRunFrame.
Column {
    objectName: "browserWaitingView"
    width: parent ? parent.width : implicitWidth
    spacing: 16

    BreathingOrb {
        size: 64
        orbiting: true
        anchors.horizontalCenter: parent.horizontalCenter
    }
    FirstRunTitle {
        objectName: "browserWaitingTitle"
        text: FirstRunWords.continueInYourBrowser
    }
    // What happened to the page: opened in the browser, or not, and then the
    // link to open by hand.
    FirstRunBody {
        objectName: "browserWaitingBody"
        text: AppModel.signIn.browserOpened ? FirstRunWords.browserOpened : FirstRunWords.browserNotOpened
        Accessible.role: AppModel.signIn.browserOpened ? Accessible.StaticText : Accessible.AlertMessage
        Accessible.name: text
    }
    CalmButton {
        objectName: "copyBrowserLink"
        visible: !AppModel.signIn.browserOpened
        anchors.horizontalCenter: parent.horizontalCenter
        text: FirstRunWords.copyLink
        kind: Buttons.Kind.Primary
        Accessible.description: FirstRunWords.copyLinkHint
        onClicked: AppModel.signIn.copyBrowserLink()
    }
    FirstRunBody {
        objectName: "browserLinkCopied"
        visible: !AppModel.signIn.browserOpened && AppModel.signIn.browserLinkCopied
        text: FirstRunWords.linkCopied
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        width: parent.width
        height: buttons.height + 4
        Row {
            id: buttons
            y: 4
            spacing: 12
            anchors.horizontalCenter: parent.horizontalCenter
            CalmButton {
                objectName: "reopenLink"
                text: FirstRunWords.reopenLink
                kind: Buttons.Kind.Secondary
                anchors.verticalCenter: parent.verticalCenter
                Accessible.description: FirstRunWords.reopenHint
                onClicked: AppModel.signIn.reopenBrowserSignIn()
            }
            CalmButton {
                objectName: "cancelBrowser"
                text: FirstRunWords.cancel
                kind: Buttons.Kind.Quiet
                anchors.verticalCenter: parent.verticalCenter
                onClicked: AppModel.signIn.cancelBrowserSignIn()
            }
        }
    }
}

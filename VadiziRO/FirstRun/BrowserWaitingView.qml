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
        text: "Continue in your browser"
    }
    FirstRunBody {
        objectName: "browserWaitingBody"
        text: "We opened Vezaru in your browser. Sign in there, and you will come right back here."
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
                text: "Reopen link"
                kind: "secondary"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.description: "Opens the sign-in page in your browser again"
                onClicked: AppModel.signIn.reopenBrowserSignIn()
            }
            CalmButton {
                objectName: "cancelBrowser"
                text: "Cancel"
                kind: "quiet"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: AppModel.signIn.cancelBrowserSignIn()
            }
        }
    }
}

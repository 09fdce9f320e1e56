import QtQuick
import VadiziRO

// The browser sign-in is under way: the page opened in the browser, and the
// window waits for the link that brings the person back.
Column {
    id: root
    objectName: "browserWaiting"
    spacing: 18

    OrbMark {
        size: 64
        anchors.horizontalCenter: parent.horizontalCenter
    }
    CalmText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: SignInFlow.texts.waitingTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Calm.title
        color: Calm.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    CalmText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: SignInFlow.texts.waitingText
        color: Calm.slate
    }
    CalmButton {
        objectName: "reopenButton"
        kind: "secondary"
        fullWidth: true
        text: SignInFlow.texts.reopen
        Accessible.description: SignInFlow.texts.reopenHint
        onClicked: SignInFlow.reopenBrowser()
    }
    CalmButton {
        objectName: "cancelBrowserButton"
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "quiet"
        text: SignInFlow.texts.cancel
        onClicked: SignInFlow.cancelBrowser()
    }
}

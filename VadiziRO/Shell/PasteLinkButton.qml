import QtQuick
import VadiziRO

// Signs in with a sign-in link copied to the clipboard; anything else on the
// clipboard gives the page's notice.
CalmButton {
    objectName: "pasteLinkButton"
    kind: "quiet"
    text: SignInFlow.texts.paste
    Accessible.description: SignInFlow.texts.pasteHint
    onClicked: SignInFlow.pasteLink()
}

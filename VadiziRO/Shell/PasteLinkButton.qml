import QtQuick
import VadiziRO

// Signs in with a sign-in link copied to the clipboard; anything else on the
// clipboard gives the page's notice.
CalmButton {
    objectName: "pasteLinkButton"
    kind: Buttons.Kind.Quiet
    text: SignInWords.paste
    Accessible.description: SignInWords.pasteHint
    onClicked: AppModel.signIn.pasteFromClipboard()
}

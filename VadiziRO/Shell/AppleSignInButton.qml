import QtQuick
import VadiziRO

// Sign in with Apple needs an entitlement this desktop build never holds, so
// the button takes no space; the page's subtitle says the same.
Item {
    objectName: "appleSignInButton"
    visible: false
    implicitWidth: 0
    implicitHeight: 0
}

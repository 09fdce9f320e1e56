import QtQuick
import VadiziRO

// "Or sign in with": Google through the browser, and a password form that
// stays open once opened. The model checks what is typed and says what failed
// in the page's notice.
Column {
    id: root
    objectName: "socialSignIn"
    property bool showPassword: false
    spacing: 12
    // The form just opened, for the page to bring into view.
    signal passwordFormOpened(Item form)

    function submit() {
        const address = email.text
        const secret = password.text
        email.focus = false
        password.focus = false
        AppModel.signIn.signInWithPassword(address, secret)
    }
    // The password is not kept once it signed someone in.
    Connections {
        target: AppModel
        function onSessionChanged() {
            if (AppModel.signedIn)
                password.text = ""
        }
    }

    CalmText {
        wrapMode: Text.NoWrap
        topPadding: 8
        text: SignInWords.otherEyebrow
        textFormat: Text.PlainText
        font: Calm.eyebrow
        color: Calm.jadeText
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    CalmButton {
        objectName: "googleButton"
        kind: Buttons.Kind.Secondary
        fullWidth: true
        enabled: !AppModel.signIn.busy
        text: SignInWords.google
        Accessible.description: SignInWords.googleHint
        onClicked: AppModel.signIn.signInWithGoogle()
    }
    CalmButton {
        objectName: "passwordButton"
        visible: !root.showPassword
        kind: Buttons.Kind.Quiet
        enabled: !AppModel.signIn.busy
        text: SignInWords.password
        onClicked: {
            // The button gives way to the form: a keyboard's focus goes on into it.
            const hadFocus = activeFocus
            root.showPassword = true
            if (hadFocus)
                email.forceActiveFocus(Qt.TabFocusReason)
            root.passwordFormOpened(passwordForm)
        }
    }
    Column {
        id: passwordForm
        objectName: "passwordForm"
        visible: root.showPassword
        width: root.width
        spacing: 10
        SignInField {
            id: email
            objectName: "passwordEmailField"
            width: parent.width
            label: SignInWords.emailField
            placeholderText: SignInWords.emailPlaceholder
        }
        SignInField {
            id: password
            objectName: "passwordSecretField"
            width: parent.width
            label: SignInWords.passwordField
            placeholderText: SignInWords.passwordField
            echoMode: TextInput.Password
            // The name a reader is told: Qt withholds a password field's own.
            readonly property string secretName: label
            onAccepted: root.submit()
        }
        BusyButton {
            objectName: "passwordSignInButton"
            kind: Buttons.Kind.Primary
            fullWidth: true
            enabled: !AppModel.signIn.busy
            busy: AppModel.signIn.state === SignInArea.Sending
            title: SignInWords.signIn
            onClicked: root.submit()
        }
    }
}

import QtQuick
import QtQuick.Window
import VadiziRO

// Asked when quitting could not send everything: keep the app open (the
// default, on Return) or quit anyway. Texts come from the quit handshake.
Window {
    id: window
    objectName: "quitAlertWindow"
    flags: Qt.Dialog
    modality: Qt.ApplicationModal
    title: AppInfo.title
    width: 420
    height: Math.max(200, content.implicitHeight + 48)
    color: Calm.ground
    visible: false

    Connections {
        target: QuitFlow
        function onStateChanged() {
            if (!QuitFlow.alertShown) {
                window.hide()
                return
            }
            window.placeOverMain()
            window.show()
            window.raise()
            window.requestActivate()
            keepButton.forceActiveFocus()
        }
    }
    // Over the middle of the main window, tied to it, not wherever the
    // window manager puts a new window.
    function placeOverMain() {
        const main = ShellCommands.mainWindow()
        if (!main || !main.visible)
            return
        window.transientParent = main
        window.x = Math.round(main.x + (main.width - window.width) / 2)
        window.y = Math.round(main.y + (main.height - window.height) / 2)
    }
    // The window manager's close is the cautious answer.
    onClosing: (close) => { close.accepted = false; QuitFlow.keepOpen() }
    WindowFocusRing {}

    Column {
        id: content
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12
        Accessible.role: Accessible.AlertMessage
        Accessible.name: QuitFlow.alertTitle

        CalmText {
            objectName: "quitAlertTitle"
            width: parent.width
            text: QuitFlow.alertTitle
            font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
        }
        CalmText {
            objectName: "quitAlertMessage"
            width: parent.width
            text: QuitFlow.alertMessage
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        Row {
            spacing: 8
            anchors.right: parent.right
            CalmButton {
                objectName: "quitAnywayButton"
                text: QuitFlow.quitAnywayLabel
                kind: Buttons.Kind.Secondary
                onClicked: QuitFlow.quitAnyway()
            }
            CalmButton {
                id: keepButton
                objectName: "keepOpenButton"
                text: QuitFlow.keepOpenLabel
                kind: Buttons.Kind.Primary
                onClicked: QuitFlow.keepOpen()
                Keys.onReturnPressed: QuitFlow.keepOpen()
                Keys.onEnterPressed: QuitFlow.keepOpen()
            }
        }
    }
}

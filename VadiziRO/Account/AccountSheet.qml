import QtQuick
import VadiziRO

// The account page as a sheet over the home layout (and over the phone's
// tabs): titled "Account", with "Done" where a sheet confirms. Done, Escape
// and this device signing out all close it (`done`). On a phone-wide
// window it rises from the bottom edge; on a wide one it stands centred.
Item {
    id: root
    objectName: "accountSheet"
    signal done()
    readonly property bool compact: width < 600
    focus: true
    // On its first control: Escape and Tab reach the sheet however it was opened.
    Component.onCompleted: hold.focusFirst(Qt.PopupFocusReason)
    Accessible.role: Accessible.Dialog
    Accessible.name: AccountWords.account
    Keys.onEscapePressed: event => {
        event.accepted = true
        root.done()
    }
    KeyboardHold {
        id: hold
        scope: panel
        // The delete sheet over the account holds the keyboard itself.
        active: panel.visible && !AppModel.account.deletion
    }

    SheetDim {
        objectName: "accountSheetDim"
        anchors.fill: parent
    }
    Item {
        id: panel
        objectName: "accountSheetPanel"
        width: root.compact ? root.width : Math.min(root.width - 40, 680 * Calm.textScale)
        height: root.compact ? root.height - 24 : root.height - 40
        x: (root.width - width) / 2
        y: root.compact ? 24 : 20
        // Reduce motion: the sheet is simply there.
        property real rise: 0
        transform: Translate { y: panel.rise }
        Component.onCompleted: if (!Calm.reduceMotion) arrive.start()
        NumberAnimation {
            id: arrive
            target: panel
            property: "rise"
            from: 40
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }
        DialogSurface {
            anchors.fill: parent
        }
        Item {
            id: bar
            width: parent.width
            height: 52
            CalmText {
                objectName: "accountSheetTitle"
                anchors.centerIn: parent
                text: AccountWords.account
                wrapMode: Text.NoWrap
                font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmButton {
                objectName: "accountDone"
                kind: Buttons.Kind.Quiet
                text: AccountWords.done
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 8
                onClicked: root.done()
            }
        }
        Rectangle {
            anchors.top: bar.bottom
            width: parent.width
            height: 1
            color: Calm.divider
        }
        Item {
            anchors.top: bar.bottom
            anchors.topMargin: 1
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            AccountPage {
                // After this device signed out, or the account went.
                onLeave: root.done()
            }
        }
    }
}

import QtQuick
import VadiziRO

// A confirmation over the page: a title, a message, one destructive action
// and "Cancel". A click outside or Escape cancels.
Item {
    id: confirm
    property string title
    property string message
    property string action
    signal confirmed()
    signal dismissed()
    anchors.fill: parent
    visible: false
    z: 10

    function open() { visible = true; forceActiveFocus() }
    function close() { visible = false; dismissed() }
    Keys.onEscapePressed: close()

    Rectangle {
        anchors.fill: parent
        color: Calm.modalDim
        MouseArea { anchors.fill: parent; onClicked: confirm.close() }
    }
    Item {
        width: Math.min(420 * Calm.textScale, confirm.width - 40)
        height: card.height
        anchors.centerIn: parent
        // Clicks on the card stay on it.
        MouseArea { anchors.fill: parent }
        AccountCard {
            id: card
            width: parent.width
            spacing: 14
            Accessible.role: Accessible.Dialog
            Accessible.name: confirm.title
            CalmText {
                objectName: confirm.objectName + "Title"
                width: parent.width
                text: confirm.title
                font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmText {
                objectName: confirm.objectName + "Message"
                width: parent.width
                text: confirm.message
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
            CalmButton {
                objectName: confirm.objectName + "Action"
                width: parent.width
                fullWidth: true
                kind: "destructive"
                text: confirm.action
                onClicked: {
                    confirm.visible = false
                    confirm.confirmed()
                    confirm.dismissed()
                }
            }
            CalmButton {
                objectName: confirm.objectName + "Cancel"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "quiet"
                text: AccountWords.cancel
                onClicked: confirm.close()
            }
        }
    }
}

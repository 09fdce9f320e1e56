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

    // The control that had the keyboard when the question came.
    OpenerReturn { id: opening }

    // The keyboard goes to the way back, not to the step that cannot be
    // undone: from the question itself, which is no control, Tab would leave
    // for the window behind the page.
    function open() {
        opening.keep(Window.activeFocusItem)
        visible = true
        question.focusWayBack()
    }
    function close() { visible = false; giveBack(); dismissed() }
    function giveBack() { opening.giveBack() }
    Keys.onEscapePressed: close()

    SheetDim {
        anchors.fill: parent
        onPressedOutside: confirm.close()
    }
    Item {
        width: Math.min(420 * Calm.textScale, confirm.width - 40)
        height: question.implicitHeight + 36
        anchors.centerIn: parent
        // Clicks on the card stay on it.
        MouseArea { anchors.fill: parent }
        // Opaque, as every small dialog's: the page must not read through the question.
        DialogSurface { anchors.fill: parent }
        Item {
            x: 18
            y: 18
            width: parent.width - 36
            height: question.implicitHeight
            Accessible.role: Accessible.Dialog
            Accessible.name: confirm.title
            ConfirmQuestion {
                id: question
                name: confirm.objectName
                title: confirm.title
                message: confirm.message
                action: confirm.action
                cancelLabel: AccountWords.cancel
                onConfirmed: {
                    confirm.visible = false
                    confirm.giveBack()
                    confirm.confirmed()
                    confirm.dismissed()
                }
                onCancelled: confirm.close()
            }
        }
    }
}

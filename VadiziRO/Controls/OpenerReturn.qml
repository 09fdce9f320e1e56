import QtQuick
import QtQuick.Templates as T
import VadiziRO

// Gives the keyboard back, as a popup, sheet or question goes, to what had it
// as it came, before a choice in it opens a question (which gives it back
// there in turn): gone, it would leave the keyboard on the window, on no
// control. When that control went meanwhile (its draft left the list), the
// one now in its place takes it (OpenerPlace). Reached by Tab, the control
// takes it with its ring again. Watches `popup` when given one; anything
// else calls keep() and giveBack().
QtObject {
    id: keeper
    property T.Popup popup: null
    property Item opener: null
    // Read as it comes: taking the keyboard changes the opener's own.
    property int reason: Qt.OtherFocusReason
    readonly property OpenerPlace place: OpenerPlace {}

    function keep(focused: Item) {
        opener = focused
        place.keep(focused)
        const control = focused as T.Control
        reason = control ? control.focusReason : Qt.OtherFocusReason
    }
    function giveBack() {
        opener = null
        place.giveBack(reason)
    }

    readonly property Connections watch: Connections {
        target: keeper.popup
        function onAboutToShow() {
            const around = keeper.popup.parent
            keeper.keep(around ? around.Window.activeFocusItem : null)
        }
        function onClosed() { keeper.giveBack() }
    }
}

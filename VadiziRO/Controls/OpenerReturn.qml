import QtQuick
import QtQuick.Templates as T

// Gives the keyboard back, as `popup` closes, to what had it as the popup
// opened, before a choice in it opens a question (which gives it back there
// in turn): a closed popup would leave the keyboard on the window, on no
// control. Reached by Tab, the control takes it with its ring again.
QtObject {
    id: keeper
    required property T.Popup popup
    property Item opener: null
    // Read as it opens: the popup taking the keyboard changes the opener's own.
    property int reason: Qt.OtherFocusReason

    readonly property Connections watch: Connections {
        target: keeper.popup
        function onAboutToShow() {
            const around = keeper.popup.parent
            keeper.opener = around ? around.Window.activeFocusItem : null
            const control = keeper.opener as T.Control
            keeper.reason = control ? control.focusReason : Qt.OtherFocusReason
        }
        function onClosed() {
            const back = keeper.opener
            keeper.opener = null
            if (!back || !back.visible || !back.enabled)
                return
            back.forceActiveFocus(keeper.reason)
        }
    }
}

import QtQuick
import QtQuick.Templates as T

// The popup every small menu builds on: it takes the keyboard focus when it
// opens, so Escape reaches it and closes it, as does a press outside. What
// had the keyboard as it opened takes it back as it closes, before a choice
// opens a question (which gives it back there in turn): a closed popup
// would leave the keyboard on the window, on no control.
T.Popup {
    id: popup
    objectName: "menuPopup"
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    property Item opener: null
    // How the opener got the keyboard, read while it has it: losing it to
    // the popup changes its reason, and a Tab's ring would not come back.
    property int openerReason: Qt.OtherFocusReason
    onAboutToShow: {
        opener = parent ? parent.Window.activeFocusItem : null
        const control = opener as T.Control
        openerReason = control ? control.focusReason : Qt.OtherFocusReason
    }
    onClosed: {
        const back = opener
        opener = null
        if (!back || !back.visible || !back.enabled)
            return
        back.forceActiveFocus(openerReason)
    }
}

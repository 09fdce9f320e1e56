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
    onAboutToShow: opener = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        const back = opener
        opener = null
        if (!back || !back.visible || !back.enabled)
            return
        const control = back as T.Control
        back.forceActiveFocus(control ? control.focusReason : Qt.OtherFocusReason)
    }
}

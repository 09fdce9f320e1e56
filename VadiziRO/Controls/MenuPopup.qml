import QtQuick
import QtQuick.Templates as T

// The popup every small menu builds on: it takes the keyboard focus when it
// opens, so Escape reaches it and closes it, as does a press outside; as it
// closes, what opened it takes the keyboard back.
T.Popup {
    id: popup
    objectName: "menuPopup"
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    readonly property OpenerReturn openerReturn: OpenerReturn { popup: popup }
}

import QtQuick
import QtQuick.Templates as T
import VadiziRO

// The popup every small menu builds on: it takes the keyboard focus when it
// opens, so Escape reaches it and closes it, as does a press outside; as it
// closes, what opened it takes the keyboard back. It stands on an opaque
// card, so nothing behind runs through its items.
T.Popup {
    id: popup
    objectName: "menuPopup"
    property real radius: 16
    background: CardSurface {
        radius: popup.radius
        opaque: true
    }
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    readonly property OpenerReturn openerReturn: OpenerReturn { popup: popup }
}

import QtQuick
import QtQuick.Templates as T

// The button template every button of the app builds on: the Return and
// Enter keys and a screen reader's press act as a click does (Space already
// does), through one path. The keyboard focus shows as the window's ring
// (`WindowFocusRing`), drawn at the button's shape.
T.AbstractButton {
    id: control
    // The focus ring's corner radius; buttons of another shape set it.
    property real focusRadius: 8

    Accessible.role: Accessible.Button
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: event => activate()
    Keys.onEnterPressed: event => activate()

    function activate() {
        if (!enabled)
            return
        if (checkable)
            toggle()
        clicked()
    }
}

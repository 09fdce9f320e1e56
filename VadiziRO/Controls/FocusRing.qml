import QtQuick
import QtQuick.Templates as T
import VadiziRO

// The keyboard focus mark: an outline just outside its control while the
// focus came from the keyboard (a click does not draw it). Put it inside the
// control; `shown` may be bound otherwise for items that are not controls.
// The buttons share one ring a window (`WindowFocusRing`).
Rectangle {
    id: ring
    objectName: "focusRing"
    property Item target: parent
    // The active focus too: when a keyboard hold moves the focus on while a
    // Tab is still landing, the control may not report its visual focus gone.
    property bool shown: {
        const control = ring.target as T.Control
        return control !== null && control.activeFocus && control.visualFocus
    }
    property real cornerRadius: 8
    property real gap: 3

    x: -gap
    y: -gap
    width: target ? target.width + 2 * gap : 0
    height: target ? target.height + 2 * gap : 0
    radius: cornerRadius + gap
    color: "transparent"
    border.width: 2
    border.color: Calm.focusRing
    opacity: shown ? 1 : 0
    visible: opacity > 0
    z: 100
    Behavior on opacity {
        enabled: !Calm.reduceMotion
        NumberAnimation { duration: 90 }
    }
}

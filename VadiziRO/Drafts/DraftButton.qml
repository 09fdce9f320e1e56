import QtQuick
import VadiziRO

// The one button of the approval screens: the theme's button with the
// control's tap key, so the "One moment" card shows over it while the model
// holds a tap on that key back. A steady control can replace the inside later.
CalmButton {
    id: button
    // Verb + "/" + id; empty for controls that are never held back.
    property string tapKey
    property string accessibleName: text
    property string hint
    Accessible.name: accessibleName
    Accessible.description: hint

    // Only for the card: without a verb the gate never catches a click.
    SteadyGate {
        id: gate
        tapKey: button.tapKey
    }
    OneMomentSlot {
        anchors.fill: parent
        z: 2
        OneMomentCard {
            objectName: button.objectName + "Moment"
            shown: gate.nudged
            text: gate.momentText
        }
    }
}

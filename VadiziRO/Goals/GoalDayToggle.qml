import QtQuick
import VadiziRO

// A labelled on-off switch: the words at the leading edge, the switch at
// the trailing edge, tinted jade when on.
ActionButton {
    id: root
    objectName: "goalDayToggle"
    checkable: true
    implicitHeight: Math.max(32, implicitContentHeight)
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked

    contentItem: GoalDayToggleContent {
        text: root.text
        checked: root.checked
    }
}

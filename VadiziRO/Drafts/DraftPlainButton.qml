import QtQuick
import VadiziRO

// A plain button with no look of its own; its user gives background and content.
ActionButton {
    hoverEnabled: true
    padding: 0
}

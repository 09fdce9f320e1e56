import QtQuick
import QtQuick.Templates as T

// A plain button with no look of its own; its user gives background and content.
T.AbstractButton {
    hoverEnabled: true
    padding: 0
}

import QtQuick
import VadiziRO

// A group sheet over the window: a dimmed backdrop and a panel of the design
// size (smaller when the window is) on the window background. Escape asks to
// cancel; the sheet decides whether it may.
FocusScope {
    id: root
    objectName: "groupSheetFrame"
    property string title
    property real designWidth: 500
    property real designHeight: 470
    default property alias content: panel.data
    readonly property alias panel: panel
    signal cancelRequested()
    // Return outside a field that takes it: the sheet's default action.
    signal defaultRequested()
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    focus: true

    KeyboardHold {}

    Keys.onEscapePressed: event => {
        event.accepted = true;
        root.cancelRequested();
    }
    Keys.onReturnPressed: event => {
        event.accepted = true;
        root.defaultRequested();
    }
    Keys.onEnterPressed: event => {
        event.accepted = true;
        root.defaultRequested();
    }

    Rectangle {
        anchors.fill: parent
        color: Calm.shadow
        opacity: 0.6
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }
    Item {
        id: panel
        objectName: root.objectName + "Panel"
        width: Math.min(root.width - 40, root.designWidth)
        height: Math.min(root.height - 40, root.designHeight)
        anchors.centerIn: parent
        clip: true
        CalmBackground {
            anchors.fill: parent
            z: -2
        }
        Rectangle {
            anchors.fill: parent
            z: 10
            color: "transparent"
            radius: 16
            border.width: 1
            border.color: Calm.cardEdge
        }
    }
}

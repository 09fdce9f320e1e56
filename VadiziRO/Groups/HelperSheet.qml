import QtQuick
import QtQuick.Templates as T
import VadiziRO

// A sheet of the helpers and tasks tabs over the window, on the app's
// background. While `held` it cannot be dismissed; Escape closes it otherwise.
T.Popup {
    id: sheet
    objectName: "helperSheet"
    property real preferredWidth: 520
    property real preferredHeight: 600
    property bool held: false
    default property alias content: body.data

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: held ? T.Popup.NoAutoClose : T.Popup.CloseOnEscape
    width: parent ? Math.min(parent.width - 40, preferredWidth) : preferredWidth
    height: parent ? Math.min(parent.height - 40, preferredHeight) : preferredHeight
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    padding: 28

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }
    background: Item {
        CalmBackground {
            anchors.fill: parent
            layer.enabled: false
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: Calm.cardEdge
        }
    }
    contentItem: Item {
        id: body
    }
}

import QtQuick
import VadiziRO

// The question before a step that cannot be taken back, whatever frames it:
// a title, a message, one destructive action and a quiet way back. Its parts
// are named <name>Title, <name>Message, <name>Action and <name>Cancel.
Column {
    id: root
    property string name
    property string title
    property string message
    property string action
    property string cancelLabel
    signal confirmed()
    signal cancelled()
    width: parent ? parent.width : 0
    spacing: 14
    // The keyboard on the quiet way back.
    function focusWayBack() { cancelButton.forceActiveFocus(Qt.PopupFocusReason) }

    CalmText {
        objectName: root.name + "Title"
        width: parent.width
        text: root.title
        font: Calm.heading
        Accessible.role: Accessible.Heading
    }
    CalmText {
        objectName: root.name + "Message"
        width: parent.width
        text: root.message
        font: Calm.subhead
        color: Calm.slate
    }
    // Tab and Backtab go between the two answers whatever frames them: the
    // question is the one step open until it is answered.
    CalmButton {
        id: actionButton
        objectName: root.name + "Action"
        KeyNavigation.tab: cancelButton
        KeyNavigation.backtab: cancelButton
        width: parent.width
        fullWidth: true
        kind: Buttons.Kind.Destructive
        text: root.action
        onClicked: root.confirmed()
    }
    CalmButton {
        id: cancelButton
        objectName: root.name + "Cancel"
        KeyNavigation.tab: actionButton
        KeyNavigation.backtab: actionButton
        anchors.horizontalCenter: parent.horizontalCenter
        kind: Buttons.Kind.Quiet
        text: root.cancelLabel
        onClicked: root.cancelled()
    }
}

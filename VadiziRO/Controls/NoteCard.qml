import QtQuick
import VadiziRO

// A sentence on a card, with a button when an action is named (`acted` on a tap).
CalmCard {
    id: root
    objectName: "noteCard"
    property string text
    property string action
    // Its button was tapped.
    signal acted()
    width: parent ? parent.width : 400

    Column {
        width: parent.width
        spacing: 12
        CalmText {
            objectName: root.objectName + "Text"
            width: parent.width
            text: root.text
            color: Calm.slate
        }
        CalmButton {
            objectName: root.objectName + "Button"
            visible: root.action.length > 0
            kind: Buttons.Kind.Secondary
            text: root.action
            onClicked: root.acted()
        }
    }
}

import QtQuick
import VadiziRO

// A sentence on a card, with a button when both a title and an action are given.
CalmCard {
    id: root
    objectName: "noteCard"
    property string text
    property string action
    property var perform: null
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
            visible: root.action.length > 0 && typeof root.perform === "function"
            kind: "secondary"
            text: root.action
            onClicked: root.perform()
        }
    }
}

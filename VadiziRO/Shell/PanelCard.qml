import QtQuick
import VadiziRO

// One of the panel's two status cards: the whole card is a button; its border
// turns jade while the pointer is over it. The caller sets the spoken label.
ActionButton {
    id: card
    objectName: "panelCard"
    property string hint
    default property alias content: inside.data
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    padding: 14
    implicitWidth: parent ? parent.width : 308
    implicitHeight: Math.max(44, inside.childrenRect.height + topPadding + bottomPadding)
    Accessible.role: Accessible.Button
    Accessible.description: hint

    background: Rectangle {
        objectName: card.objectName + "Fill"
        radius: 18
        color: Calm.card
        border.width: 1
        border.color: card.hovered ? Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.55) : Calm.cardEdge
    }
    // Made as a property and handed over, so that the ids inside are no
    // deferred assignment (ids would make it immediate anyway).
    contentItem: contentBox
    readonly property Item contentBox: Item {
        id: inside
        implicitHeight: childrenRect.height
    }
}

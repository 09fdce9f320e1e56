import QtQuick
import VadiziRO

// Content on a card: padded on every edge, as wide as offered.
Item {
    id: root
    objectName: "calmCard"
    property real padding: 18
    property real radius: 24
    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    CardSurface {
        anchors.fill: parent
        radius: root.radius
    }
    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: childrenRect.height
    }
}

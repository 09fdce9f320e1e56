import QtQuick
import VadiziRO

// The list panel: flatter than a card, radius 20, no shadow.
Rectangle {
    objectName: "listSurface"
    radius: 20
    color: Calm.list
    border.width: 1
    border.color: Calm.listEdge
    Accessible.ignored: true
}

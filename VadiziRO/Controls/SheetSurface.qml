import QtQuick
import VadiziRO

// The ground of a sheet: the window's backdrop, opaque from edge to edge so
// nothing behind reads through, inside a 1-point edge.
Item {
    objectName: "sheetSurface"
    Accessible.ignored: true
    CalmBackground {
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: Calm.cardEdge
    }
}

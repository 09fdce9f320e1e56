import QtQuick
import VadiziRO

// The card: a rounded panel in the card colour, a 1-point inner border and a
// soft shadow cast by fill and border together. An opaque card hides what
// lies behind it, so something drawn over it can fade into its own colour.
Item {
    id: root
    objectName: "cardSurface"
    property real radius: 24
    property bool opaque: false
    readonly property color fill: opaque ? Calm.opaqueCard : Calm.card

    SoftShadow {
        objectName: "cardShadow"
        // Blur radius 18, offset (0, 14), the shadow colour at opacity 0.35.
        blur: 18
        radius: root.radius
        color: Qt.rgba(Calm.shadow.r, Calm.shadow.g, Calm.shadow.b, Calm.shadow.a * 0.35)
        x: -margin
        y: -margin + 14
        width: root.width + 2 * margin
        height: root.height + 2 * margin
    }
    Rectangle {
        objectName: "cardFill"
        anchors.fill: parent
        radius: root.radius
        color: root.fill
        border.width: 1
        border.color: Calm.cardEdge
    }
    Accessible.ignored: true
}

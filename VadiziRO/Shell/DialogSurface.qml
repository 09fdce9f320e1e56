import QtQuick
import VadiziRO

// The opaque card under the shell's small dialogs, so nothing shows through.
Item {
    id: root
    objectName: "dialogSurface"
    Accessible.ignored: true

    SoftShadow {
        blur: 18
        radius: 24
        color: Qt.rgba(Calm.shadow.r, Calm.shadow.g, Calm.shadow.b, Calm.shadow.a * 0.35)
        x: -margin
        y: -margin + 14
        width: root.width + 2 * margin
        height: root.height + 2 * margin
    }
    Rectangle {
        anchors.fill: parent
        radius: 24
        color: Calm.opaqueCard
        border.width: 1
        border.color: Calm.cardEdge
    }
}

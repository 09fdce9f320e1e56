pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The window backdrop: the ground and two soft glows, a jade one centred near
// the top right corner and a blue one on the bottom left corner.
Item {
    id: root
    objectName: "calmBackground"
    // The glows reach past the window edges; nothing draws outside it.
    clip: true
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        color: Calm.ground
    }
    Repeater {
        model: [
            { tint: Calm.glowJade, cx: 0.95, cy: 0, fx: 0.95, fy: 0.45 },
            { tint: Calm.glowBlue, cx: 0, cy: 1, fx: 0.85, fy: 0.4 }
        ]
        // An ellipse of half-axes 0.7 x factor x size (at least 1), centred on
        // its corner point.
        delegate: SoftGlow {
            required property var modelData
            required property int index
            objectName: index === 0 ? "jadeGlow" : "blueGlow"
            readonly property real rx: Math.max(root.width * modelData.fx * 0.7, 1)
            readonly property real ry: Math.max(root.height * modelData.fy * 0.7, 1)
            x: root.width * modelData.cx - rx
            y: root.height * modelData.cy - ry
            width: 2 * rx
            height: 2 * ry
            tint: modelData.tint
        }
    }
}

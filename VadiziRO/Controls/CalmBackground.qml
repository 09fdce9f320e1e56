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
        // A 400-point circle fading from the tint at its centre to nothing at
        // its rim, scaled to half-axes of 0.7 x factor x size (at least 1).
        delegate: Item {
            id: glow
            required property var modelData
            objectName: index === 0 ? "jadeGlow" : "blueGlow"
            required property int index
            readonly property real xScale: Math.max(root.width * modelData.fx * 0.7, 1) / 200
            readonly property real yScale: Math.max(root.height * modelData.fy * 0.7, 1) / 200
            x: root.width * modelData.cx - 200
            y: root.height * modelData.cy - 200
            width: 400
            height: 400
            transform: Scale {
                origin.x: 200
                origin.y: 200
                xScale: glow.xScale
                yScale: glow.yScale
            }
            // Concentric rings stand in for the radial gradient, which the
            // software scene graph does not draw.
            Repeater {
                model: 12
                Rectangle {
                    required property int index
                    readonly property real r: 200 * (1 - index / 12)
                    anchors.centerIn: parent
                    width: 2 * r
                    height: 2 * r
                    radius: r
                    antialiasing: true
                    color: Qt.rgba(glow.modelData.tint.r, glow.modelData.tint.g, glow.modelData.tint.b, 0.14)
                }
            }
        }
    }
}

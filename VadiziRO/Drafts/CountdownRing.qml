import QtQuick
import QtQuick.Shapes
import VadiziRO

// A 3-point circle stroke from the top, clockwise, over `fraction` of the
// turn: the countdown ring's track (butt caps) or its arc (round caps).
Shape {
    id: arc
    property real fraction: 1
    property color colour: Calm.jade
    property bool track: false
    readonly property real radius: Math.max(0, Math.min(width, height) / 2 - 1.5)
    Accessible.ignored: true
    ShapePath {
        strokeColor: arc.fraction > 0 ? arc.colour : "transparent"
        strokeWidth: 3
        fillColor: "transparent"
        capStyle: arc.track ? ShapePath.FlatCap : ShapePath.RoundCap
        PathAngleArc {
            centerX: arc.width / 2
            centerY: arc.height / 2
            radiusX: arc.radius
            radiusY: arc.radius
            startAngle: -90
            sweepAngle: 360 * Math.min(Math.max(arc.fraction, 0), 1)
        }
    }
}

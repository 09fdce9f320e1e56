import QtQuick
import VadiziRO

// A 3-point circle stroke from the top, clockwise, over `fraction` of the
// turn: the countdown ring's track (butt caps) or its arc (round caps).
Canvas {
    id: arc
    property real fraction: 1
    property color colour: Calm.jade
    property bool track: false
    Accessible.ignored: true
    onFractionChanged: requestPaint()
    onColourChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const r = Math.min(width, height) / 2 - 1.5
        if (r <= 0 || fraction <= 0)
            return
        ctx.lineWidth = 3
        ctx.lineCap = track ? "butt" : "round"
        ctx.strokeStyle = colour
        ctx.beginPath()
        const start = -Math.PI / 2
        ctx.arc(width / 2, height / 2, r, start, start + 2 * Math.PI * Math.min(fraction, 1), false)
        ctx.stroke()
    }
}

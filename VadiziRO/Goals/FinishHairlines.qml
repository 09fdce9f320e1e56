import QtQuick
import VadiziRO

// Twelve short rays around the finish ring that move 14 points out and fade
// over 0.6 s, once. The canvas is drawn only while the burst runs; then it
// stays still and empty. The rays reach past a 210-point square around the
// ring's centre, so the canvas is drawn larger than that to show them whole.
Canvas {
    id: root
    objectName: "finishHairlines"
    property bool running: false
    // 0 to 1 through the burst.
    property real t: 0
    readonly property bool done: t >= 1
    property color ray: Calm.jade
    width: 290
    height: 290
    visible: running && !done
    Accessible.ignored: true

    onRunningChanged: {
        if (running && !done)
            burst.start()
        else
            burst.stop()
    }
    onTChanged: requestPaint()
    NumberAnimation {
        id: burst
        target: root
        property: "t"
        from: 0
        to: 1
        duration: 600
    }
    onPaint: {
        const c = getContext("2d")
        c.reset()
        if (root.t >= 1)
            return
        const r0 = 105 + 4 + 14 * root.t
        c.lineWidth = 1
        c.strokeStyle = root.ray
        c.globalAlpha = 1 - root.t
        c.beginPath()
        for (let i = 0; i < 12; ++i) {
            const a = 2 * Math.PI * i / 12
            c.moveTo(width / 2 + r0 * Math.cos(a), height / 2 + r0 * Math.sin(a))
            c.lineTo(width / 2 + (r0 + 18) * Math.cos(a), height / 2 + (r0 + 18) * Math.sin(a))
        }
        c.stroke()
    }
}

import QtQuick
import VadiziRO

// The tail of the assistant's speech bubble: a triangle pointing up, its
// base the bottom edge and its apex the middle of the top edge.
Canvas {
    id: root
    objectName: "speechTail"
    property color fill: Calm.card
    implicitWidth: 18
    implicitHeight: 10
    Accessible.ignored: true
    onFillChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.fillStyle = root.fill
        ctx.beginPath()
        ctx.moveTo(0, height)
        ctx.lineTo(width / 2, 0)
        ctx.lineTo(width, height)
        ctx.closePath()
        ctx.fill()
    }
}

import QtQuick
import VadiziRO

// An endless progress bar: a faint track with a bright segment sweeping
// across every 1.8 s of the wall clock; with reduce motion the segment
// stands in the middle.
Item {
    id: sweep
    objectName: "progressSweep"
    property real phase: 0.5
    implicitHeight: 6
    height: 6
    Accessible.ignored: true

    function tick() {
        phase = Calm.reduceMotion ? 0.5 : ((Date.now() / 1000 - 978307200) % 1.8) / 1.8
    }
    Component.onCompleted: tick()
    Connections {
        target: Calm
        function onReduceMotionChanged() { sweep.tick() }
    }
    Timer {
        interval: 33
        repeat: true
        running: !Calm.reduceMotion && sweep.visible
        onTriggered: sweep.tick()
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.14)
        clip: true
        Rectangle {
            objectName: "sweepSegment"
            width: 0.4 * sweep.width
            height: sweep.height
            radius: height / 2
            x: sweep.width * 1.4 * sweep.phase - 0.4 * sweep.width
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0) }
                GradientStop { position: 0.5; color: Calm.jade }
                GradientStop { position: 1; color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0) }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The breathing orb of the first run and the sign-in wait. Its motion follows
// the wall clock, so every orb on screen moves in step; with reduce motion it
// stands still in its resting pose.
Item {
    id: orb
    objectName: "breathingOrb"
    property real size: 64
    property bool orbiting: false
    // Seconds since 1 January 2001 UTC; 0 while reduce motion is on.
    property real t: 0
    width: 1.8 * size
    height: 1.8 * size
    Accessible.ignored: true

    function tick() { t = Calm.reduceMotion ? 0 : Date.now() / 1000 - 978307200 }
    Component.onCompleted: tick()
    Connections {
        target: Calm
        function onReduceMotionChanged() { orb.tick() }
    }
    Timer {
        interval: 33
        repeat: true
        running: !Calm.reduceMotion && orb.visible
        onTriggered: orb.tick()
    }

    Rectangle {
        objectName: "orbHalo"
        anchors.centerIn: parent
        width: 1.7 * orb.size
        height: width
        radius: width / 2
        color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.1)
        scale: 1 + 0.08 * Math.sin(1.6 * orb.t + 0.8)
    }
    OrbMark {
        anchors.centerIn: parent
        size: orb.size
        scale: 1 + 0.05 * Math.sin(1.6 * orb.t)
    }
    Repeater {
        model: orb.orbiting ? 3 : 0
        Rectangle {
            required property int index
            objectName: "orbDot" + index
            readonly property real a: 1.1 * orb.t + index * 2 * Math.PI / 3
            width: 0.11 * orb.size
            height: width
            radius: width / 2
            color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.35 + 0.2 * index)
            x: orb.width / 2 + Math.cos(a) * 0.78 * orb.size - width / 2
            y: orb.height / 2 + Math.sin(a) * 0.78 * orb.size - height / 2
        }
    }
}

import QtQuick
import VadiziRO

// The staggered entrance of a tile: while `active`, the tile fades in and
// rises 12 pt into place 0.08 s × `index` after it shows, then pulses to 1.04
// 0.3 s after its start. With reduce motion it only fades in over 0.2 s.
// Once per tile: a tile already shown stays shown. A tile whose entrance
// turns active while it is on screen enters then.
PulseOnce {
    id: root
    objectName: "firstLaunchEntrance"
    property int index: 0
    property bool active: false
    property bool shown: false
    property int pulse: 0
    // 0 before the entrance, 1 once in place.
    property real arrival: 0

    peak: 1.04
    trigger: pulse
    opacity: active ? arrival : 1
    transform: Translate { y: root.active && !Calm.reduceMotion ? 12 * (1 - root.arrival) : 0 }

    function enter() {
        if (!active || shown || !visible)
            return
        shown = true
        if (Calm.reduceMotion) {
            fade.start()
            return
        }
        rise.start()
        pulseWait.start(index * 0.08 + 0.3)
    }

    Component.onCompleted: enter()
    onActiveChanged: enter()
    onVisibleChanged: enter()

    MomentWait {
        id: pulseWait
        onFinished: root.pulse++
    }
    NumberAnimation {
        id: fade
        target: root; property: "arrival"; to: 1; duration: 200; easing.type: Easing.OutQuad
    }
    SequentialAnimation {
        id: rise
        PauseAnimation { duration: Math.max(0, root.index) * 80 }
        NumberAnimation { target: root; property: "arrival"; to: 1; duration: 450; easing.type: Easing.OutCubic }
    }
}

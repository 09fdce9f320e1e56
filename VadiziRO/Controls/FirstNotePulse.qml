import QtQuick
import VadiziRO

// Pulses its content to 1.07 with a single tap 0.3 s after it shows while
// `active`, or 0.3 s after `active` turns true. A wait cut short (`active`
// turned false, the view went) pulses nothing. With reduce motion there is no
// scale, but the tap is still counted when celebrations are on.
PulseOnce {
    id: root
    objectName: "firstNotePulse"
    property bool active: false
    property int pulse: 0
    readonly property alias tapCount: taps.tap

    peak: 1.07
    trigger: pulse

    function restartWait() {
        wait.cancel()
        if (active && visible)
            wait.start(0.3)
    }
    Component.onCompleted: restartWait()
    onActiveChanged: restartWait()
    onVisibleChanged: restartWait()

    MomentWait {
        id: wait
        onFinished: root.pulse++
    }
    HapticPulsePlayer {
        id: taps
        pattern: "single"
        trigger: root.pulse
    }
}

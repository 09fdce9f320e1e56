import QtQuick
import VadiziRO

// A small progress spinner: three quarters of a ring, turning unless motion is reduced.
CountdownRing {
    id: spinner
    objectName: "spinner"
    width: 18
    height: 18
    fraction: 0.75
    track: false
    RotationAnimator on rotation {
        running: spinner.visible && !Calm.reduceMotion
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
    }
}

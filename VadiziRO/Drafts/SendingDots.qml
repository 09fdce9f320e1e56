pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Three jade dots lit one after the other (0.3 s a step, every dot on screen
// in step, since the phase comes from the date); all lit under reduce motion.
Row {
    id: dots
    objectName: "sendingDots"
    spacing: 4
    property int phase: 0
    Accessible.ignored: true

    function update() {
        const reference = Date.UTC(2001, 0, 1)
        dots.phase = Math.floor((Date.now() - reference) / 300) % 3
    }
    Timer {
        running: !Calm.reduceMotion && dots.visible
        repeat: true
        interval: 300
        triggeredOnStart: true
        onTriggered: dots.update()
    }
    Repeater {
        model: 3
        // Qt 6.4 lays these out before they have a parent: centred on the
        // row itself, not through their parent.
        Rectangle {
            required property int index
            width: 6
            height: 6
            radius: 3
            color: Calm.jade
            opacity: Calm.reduceMotion || index === dots.phase ? 1.0 : 0.35
            y: (dots.height - height) / 2
        }
    }
}

import QtQuick
import VadiziRO

// A springy scale pulse of its content each time `trigger` changes (never for
// the value it starts with): up to `peak` and back in 0.55 s. With reduce
// motion the content stays as it is.
Item {
    id: root
    objectName: "pulseOnce"
    property int trigger: 0
    property real peak: 1.04
    // The scale the content is drawn at now.
    property real pulseScale: 1
    readonly property bool pulsing: pulse.running
    default property alias content: holder.data
    property bool ready: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Component.onCompleted: ready = true
    onTriggerChanged: {
        if (!ready || Calm.reduceMotion)
            return
        pulse.restart()
    }

    Item {
        id: holder
        width: root.width
        height: root.height
        scale: root.pulseScale
    }
    SequentialAnimation {
        id: pulse
        NumberAnimation {
            target: root; property: "pulseScale"; to: root.peak; duration: 220
            easing.type: Easing.OutBack; easing.overshoot: 1.2
        }
        NumberAnimation { target: root; property: "pulseScale"; to: 1; duration: 330; easing.type: Easing.OutCubic }
    }
}

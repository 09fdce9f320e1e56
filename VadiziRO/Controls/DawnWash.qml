pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import VadiziRO

// A faint band of jade light sweeping across the top 160 pt of its content,
// left to right in 0.8 s, each time `trigger` changes. Nothing with reduce
// motion or with celebrations switched off (read when the trigger changes).
Item {
    id: root
    objectName: "dawnWash"
    property int trigger: 0
    // The band's place in widths: -1 before a sweep, 1 after it.
    property real bandX: -1
    readonly property bool sweeping: sweep.running
    default property alias content: holder.data
    property bool ready: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Component.onCompleted: ready = true
    onTriggerChanged: {
        if (!ready || Calm.reduceMotion || !Celebrations.on())
            return
        sweep.stop()
        bandX = -1
        sweep.start()
    }

    Item {
        id: holder
        width: root.width
        height: root.height
    }
    // Made only while it sweeps: at rest the band lies outside the content.
    Instantiator {
        active: root.bandX > -1 && root.bandX < 1
        delegate: Item {
            parent: root
            // The clip keeps the band inside the top of the content.
            width: root.width
            height: Math.min(160, root.height)
            clip: true
            // Hidden in the turn it ends: the made one is deleted a turn later.
            visible: root.bandX > -1 && root.bandX < 1
            Accessible.ignored: true
            Rectangle {
                objectName: root.objectName + "Band"
                x: root.bandX * root.width
                width: root.width
                height: 160
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.5; color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.1) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }
    NumberAnimation {
        id: sweep
        target: root; property: "bandX"; to: 1; duration: 800; easing.type: Easing.InOutQuad
    }
}

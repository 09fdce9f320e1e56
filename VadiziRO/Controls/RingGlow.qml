pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import VadiziRO

// A brief jade glow around its content each time `trigger` changes: up over
// 0.15 s, then fading over 0.25 s. Nothing with reduce motion or with
// celebrations switched off (read when the trigger changes).
Item {
    id: root
    objectName: "ringGlow"
    property int trigger: 0
    // Opacity of the glow now, 0 at rest.
    property real glow: 0
    readonly property bool glowing: rise.running
    // The corner radius of the glowing shape; a circle by default.
    property real glowRadius: Math.min(width, height) / 2
    default property alias content: holder.data
    property bool ready: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Component.onCompleted: ready = true
    onTriggerChanged: {
        if (!ready || Calm.reduceMotion || !Celebrations.on())
            return
        rise.restart()
    }

    // Made only while it glows: at rest there is nothing to draw.
    Instantiator {
        active: root.glow > 0
        delegate: SoftShadow {
            parent: root
            objectName: root.objectName + "Light"
            // Hidden in the turn it ends: the made one is deleted a turn later.
            visible: root.glow > 0
            // Under the content.
            z: -1
            opacity: root.glow
            blur: 10
            radius: root.glowRadius
            color: Calm.jade
            x: -margin
            y: -margin
            width: root.width + 2 * margin
            height: root.height + 2 * margin
        }
    }
    Item {
        id: holder
        width: root.width
        height: root.height
    }
    SequentialAnimation {
        id: rise
        NumberAnimation { target: root; property: "glow"; to: 0.8; duration: 150; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "glow"; to: 0; duration: 250; easing.type: Easing.InQuad }
    }
}

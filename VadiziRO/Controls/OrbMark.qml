pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The round jade mark of the app: a lit sphere with a soft shadow. Decoration.
Item {
    id: root
    objectName: "orbMark"
    property real size: 20
    width: size
    height: size
    Accessible.ignored: true

    SoftShadow {
        visible: root.size > 0
        blur: 0.2 * root.size
        radius: root.size / 2
        color: Qt.rgba(Calm.fixedJade.r, Calm.fixedJade.g, Calm.fixedJade.b, 0.35)
        x: -margin
        y: -margin + 0.12 * root.size
        width: root.size + 2 * margin
        height: root.size + 2 * margin
    }
    // White at the highlight, mint at 0.58, deep jade at the rim (0.78 x size
    // from the highlight at (0.35, 0.3)): rings stand in for the radial gradient.
    Item {
        anchors.fill: parent
        clip: false
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Calm.fixedJade
        }
        Repeater {
            model: 8
            Rectangle {
                required property int index
                readonly property real t: 0.58 * (1 - index / 8)
                // Kept inside the sphere: the highlight sits 0.25 x size from its centre.
                readonly property real r: (t / 0.58) * 0.25 * root.size
                x: 0.35 * root.size - r
                y: 0.3 * root.size - r
                width: 2 * r
                height: 2 * r
                radius: r
                antialiasing: true
                color: Qt.tint(Calm.mint, Qt.rgba(1, 1, 1, 1 - t / 0.58))
                opacity: 0.5
            }
        }
    }
}

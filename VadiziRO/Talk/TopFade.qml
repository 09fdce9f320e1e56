pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The top edge of a scrolling list fades out over the first 34 points: the
// list's own pixels there are drawn again in thin bands, each more opaque
// than the one above, so whatever lies behind (the glows of the backdrop)
// shows through unchanged. The list's holder draws the rest of it and keeps
// it from drawing itself; a mask would need shaders the software renderer lacks.
Item {
    id: root
    objectName: "topFade"
    property Item source: null
    readonly property int bands: 17

    height: 34
    Accessible.ignored: true

    Repeater {
        model: root.source ? root.bands : 0
        ShaderEffectSource {
            required property int index
            readonly property real band: root.height / root.bands
            y: index * band
            width: root.width
            height: band
            sourceItem: root.source
            sourceRect: Qt.rect(0, y, root.width, band)
            live: true
            // Clear at the top edge, nearly whole at the last band.
            opacity: (index + 0.5) / root.bands
        }
    }
}

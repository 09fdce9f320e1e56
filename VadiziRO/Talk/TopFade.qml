pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The top edge of a scrolling list fades out over the first 34 points: the
// list's own pixels there are drawn again in thin bands, each more opaque
// than the one above, so whatever lies behind (the glows of the backdrop)
// shows through unchanged. The list's holder draws the rest of it and keeps
// it from drawing itself; a mask would need shaders the software renderer lacks.
// With `atFoot` it fades the list's bottom edge the same way, where a line
// stands below the list: a row cut there would touch that line's words.
Item {
    id: root
    objectName: "topFade"
    property Item source: null
    property bool atFoot: false
    readonly property int bands: 17
    // Where the band lies in the list.
    readonly property real from: atFoot && source ? source.height - height : 0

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
            sourceRect: Qt.rect(0, root.from + y, root.width, band)
            live: true
            // Clear at the edge, nearly whole at the band nearest the middle.
            opacity: (root.atFoot ? root.bands - index - 0.5 : index + 0.5) / root.bands
        }
    }
}

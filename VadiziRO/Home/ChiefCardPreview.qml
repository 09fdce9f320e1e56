import QtQuick
import VadiziRO

// The quoted text of a ChiefCard, cut to its first lines until it `fits`
// whole, fading out into the card's `fill` while cut.
Item {
    id: root
    required property string body
    required property bool fits
    required property color fill
    implicitHeight: previewText.implicitHeight
    CalmText {
        id: previewText
        objectName: "chiefPreviewText"
        width: parent.width
        text: root.body
        maximumLineCount: root.fits ? 1000 : (Calm.accessibilitySize ? 2 : 3)
        Accessible.ignored: true
    }
    // While the text is cut it fades out from its middle down to
    // the card's colour by the tips of the last line's descenders.
    // The last line dims as a whole, its letters still readable
    // down to their feet, rather than ending in a band that cuts
    // through them.
    Rectangle {
        objectName: "chiefPreviewFade"
        visible: !root.fits
        anchors.bottom: previewText.bottom
        width: parent.width
        height: previewText.height / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(root.fill.r, root.fill.g, root.fill.b, 0) }
            GradientStop { position: 0.33; color: Qt.rgba(root.fill.r, root.fill.g, root.fill.b, 0.35) }
            GradientStop { position: 0.8; color: Qt.rgba(root.fill.r, root.fill.g, root.fill.b, 0.7) }
            GradientStop { position: 0.92; color: root.fill }
        }
    }
}

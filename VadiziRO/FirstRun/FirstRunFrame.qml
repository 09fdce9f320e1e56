import QtQuick
import VadiziRO

// The frame of every first-run step and of the sign-in page: a centred column
// at most 480 pt (times the text scale) wide, standing in the middle of the
// window when it fits and scrolling from its top when it does not.
Flickable {
    id: frame
    objectName: "firstRunFrame"
    default property alias content: column.data
    property real spacing: 18
    anchors.fill: parent
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 80)
    interactive: contentHeight > height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        objectName: "firstRunColumn"
        spacing: frame.spacing
        width: Math.max(0, Math.min(480 * Calm.textScale, frame.width) - 40)
        x: (frame.width - width) / 2
        y: Math.max(40, (frame.contentHeight - implicitHeight) / 2)
    }
    // A thin scroll indicator, shown only when the column scrolls.
    Rectangle {
        objectName: "firstRunScrollIndicator"
        visible: frame.interactive
        parent: frame
        anchors.right: parent.right
        anchors.rightMargin: 2
        width: 3
        radius: 1.5
        color: Calm.slate
        opacity: 0.4
        y: frame.visibleArea.yPosition * frame.height
        height: frame.visibleArea.heightRatio * frame.height
    }
}

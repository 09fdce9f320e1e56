import QtQuick
import QtQuick.Templates as T
import VadiziRO

// The shared layout of the Helpers and Tasks tabs: a vertical scroll with
// one column, 20 at the sides and 16 above and below, at most 720 wide
// (times the text scale), centred in the tab.
Flickable {
    id: flick
    objectName: "helperTabScroll"
    default property alias content: column.data
    property real spacing: 14
    contentWidth: width
    contentHeight: column.height + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    T.ScrollBar.vertical: T.ScrollBar {
        // Shown while there is more to scroll to.
        policy: T.ScrollBar.AlwaysOn
        visible: size < 1
        width: 8
        contentItem: Rectangle {
            radius: 3
            color: Calm.slate
            opacity: 0.4
        }
    }

    // Tab down the tab scrolls the control it lands on into view.
    FocusReveal {
        flickable: flick
    }
    Column {
        id: column
        objectName: flick.objectName + "Column"
        readonly property real columnWidth: Math.min(flick.width - 40, 720 * Calm.textScale)
        x: (flick.width - columnWidth) / 2
        y: 16
        width: columnWidth
        spacing: flick.spacing
    }
}

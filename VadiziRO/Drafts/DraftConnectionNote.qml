import QtQuick
import VadiziRO

// Above the decision row while the list on screen is not known to be current:
// "cannot be reached" at once, "Checking ..." only after 3 seconds.
Row {
    id: note
    objectName: "connectionNote"
    // "", "checking" or "offline".
    property string kind
    property string text
    property bool waited: false
    visible: kind === "offline" || (kind === "checking" && waited)
    width: parent ? parent.width : 300
    spacing: 8
    onKindChanged: if (kind !== "checking") waited = false
    Timer {
        running: note.kind === "checking" && !note.waited
        interval: 3000
        onTriggered: note.waited = true
    }
    CalmIcon {
        symbol: note.kind === "offline" ? "wifi.exclamationmark" : "arrow.triangle.2.circlepath"
        color: Calm.slate
        size: Calm.subhead.pixelSize
        y: 2
    }
    CalmText {
        objectName: "connectionNoteText"
        width: note.width - x
        text: note.text
        font: Calm.subhead
        color: Calm.slate
    }
}

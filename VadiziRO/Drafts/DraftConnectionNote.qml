import QtQuick
import VadiziRO

// Above the decision row while the list on screen is not known to be current:
// "cannot be reached" at once, "Checking ..." only after 3 seconds.
Row {
    id: note
    objectName: "connectionNote"
    // DraftCardData.NoNote, Checking or Offline.
    property int kind: DraftCardData.NoNote
    property string text
    property bool waited: false
    visible: kind === DraftCardData.Offline || (kind === DraftCardData.Checking && waited)
    width: parent ? parent.width : 300
    spacing: 8
    onKindChanged: if (kind !== DraftCardData.Checking) waited = false
    Timer {
        running: note.kind === DraftCardData.Checking && !note.waited
        interval: 3000
        onTriggered: note.waited = true
    }
    CalmIcon {
        symbol: note.kind === DraftCardData.Offline ? "wifi.exclamationmark" : "arrow.triangle.2.circlepath"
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

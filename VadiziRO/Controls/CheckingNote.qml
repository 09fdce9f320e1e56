import QtQuick
import VadiziRO

// A quiet note that fresh data is on its way, shown only with a date: it
// ticks once a second from the moment it has one, appears on the first tick
// at least `delay` seconds on and then stays, its words said anew each tick.
// Losing the date starts the wait over.
Item {
    id: root
    objectName: "checkingNote"
    property var asOf: null
    property real delay: 3
    property int seconds: 0
    readonly property bool hasDate: asOf instanceof Date && !isNaN(asOf.getTime())
    readonly property bool shown: seconds >= delay
    visible: hasDate && shown
    width: parent ? parent.width : 400
    implicitHeight: visible ? row.implicitHeight : 0
    height: implicitHeight
    onHasDateChanged: seconds = 0

    Timer {
        running: root.hasDate
        interval: 1000
        repeat: true
        onTriggered: root.seconds += 1
    }
    Row {
        id: row
        width: parent.width
        spacing: 8
        CalmIcon {
            symbol: "arrow.triangle.2.circlepath"
            color: Calm.slate
            size: words.font.pixelSize
        }
        Text {
            id: words
            objectName: "checkingNoteText"
            width: row.width - x
            text: root.hasDate && root.seconds >= 0 ? StateTexts.checkingNote(root.asOf) : ""
            textFormat: Text.PlainText
            font: Calm.subhead
            color: Calm.slate
            wrapMode: Text.Wrap
        }
    }
}

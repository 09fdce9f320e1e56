import QtQuick
import VadiziRO

// A quiet note that fresh data is on its way, shown only after 3 seconds and
// only with a date.
Item {
    id: root
    objectName: "checkingNote"
    property var asOf: null
    property real delay: 3
    property bool shown: false
    readonly property bool hasDate: asOf instanceof Date && !isNaN(asOf.getTime())
    visible: hasDate && shown
    width: parent ? parent.width : 400
    implicitHeight: visible ? row.implicitHeight : 0
    height: implicitHeight

    Timer {
        running: root.hasDate && !root.shown
        interval: root.delay * 1000
        onTriggered: root.shown = true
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
            text: root.hasDate ? StateTexts.checkingNote(root.asOf) : ""
            textFormat: Text.PlainText
            font: Calm.subhead
            color: Calm.slate
            wrapMode: Text.Wrap
        }
    }
}

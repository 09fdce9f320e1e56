import QtQuick
import VadiziRO

// The data shown is old and a refresh failed: says since when, with the day
// when it is not today, and offers to try again.
ActionButton {
    id: root
    objectName: "refreshNote"
    property date asOf
    signal retry()
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 10
    bottomPadding: 10
    implicitWidth: parent ? parent.width : 400
    implicitHeight: Math.max(44, row.implicitHeight + topPadding + bottomPadding)
    Accessible.role: Accessible.Button
    Accessible.name: note.text + " " + StateTexts.tryAgain
    Accessible.description: StateTexts.refreshHint
    onClicked: retry()

    background: Rectangle {
        radius: 14
        color: Calm.secondaryFill
    }
    // Laid out in the padded area by hand rather than as the content item, so
    // its parts can name each other.
    Row {
        id: row
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        width: root.availableWidth
        spacing: 8
        CalmIcon {
            symbol: "arrow.clockwise"
            color: Calm.ink
            size: note.font.pixelSize
        }
        Text {
            id: note
            objectName: "refreshNoteText"
            width: row.width - x - again.width - 8
            text: StateTexts.refreshNote(root.asOf)
            textFormat: Text.PlainText
            font: Calm.subhead
            color: Calm.ink
            wrapMode: Text.Wrap
        }
        Text {
            id: again
            objectName: "refreshNoteAgain"
            text: StateTexts.tryAgain
            font: Calm.subheadStrong
            color: Calm.ink
        }
    }
}

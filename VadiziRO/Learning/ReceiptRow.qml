import QtQuick
import VadiziRO

// A line the assistant learned from one of the person's corrections.
Rectangle {
    id: row
    objectName: "receiptRow"
    property string sentence
    width: parent ? parent.width : 300
    height: line.implicitHeight + 24
    radius: 14
    color: Calm.mist
    Accessible.role: Accessible.StaticText
    Accessible.name: sentence

    CalmIcon {
        id: mark
        x: 12
        y: 12 + (words.font.pixelSize * 1.2 - size) / 2
        symbol: "checkmark.circle"
        color: Calm.ink
        size: words.font.pixelSize
    }
    Item {
        id: line
        x: mark.x + mark.width + 8
        y: 12
        width: row.width - x - 12
        implicitHeight: words.implicitHeight
        CalmText {
            id: words
            width: parent.width
            text: row.sentence
            font: Calm.subhead
            Accessible.ignored: true
        }
    }
}

import QtQuick
import VadiziRO

// One of the assistant's greeting lines as a chat bubble with its speaker.
Column {
    id: bubble
    property string text
    property string speaker
    spacing: 4
    // The width the bubble would take on one line.
    readonly property real naturalWidth: Math.max(speakerText.implicitWidth, body.implicitWidth + 28)

    CalmText {
        id: speakerText
        objectName: "greetingSpeaker"
        text: bubble.speaker
        font: Calm.footnote
        color: Calm.slate
        leftPadding: 6
    }
    Rectangle {
        width: bubble.width
        height: body.implicitHeight + 20
        radius: 18
        color: Calm.card
        border.width: 1
        border.color: Calm.cardEdge
        CalmText {
            id: body
            x: 14
            y: 10
            width: parent.width - 28
            text: bubble.text
        }
    }
}

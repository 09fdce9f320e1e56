pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A closed goal's conversation, read-only: the person's messages at the
// trailing edge, the helper's and system lines at the leading edge.
Column {
    id: root
    objectName: "closedMessages"
    property GoalClosedMessagesModel rows: null
    spacing: 10

    Repeater {
        model: root.rows
        delegate: Column {
            id: entry
            required property goalClosedMessage message
            objectName: "closedMessage_" + message.key
            width: root.width
            spacing: 2
            Accessible.role: Accessible.StaticText
            Accessible.name: message.spoken
            CalmText {
                visible: entry.message.header.length > 0
                width: parent.width
                horizontalAlignment: entry.message.mine ? Text.AlignRight : Text.AlignLeft
                text: entry.message.header
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
                Accessible.ignored: true
            }
            CalmText {
                width: parent.width
                horizontalAlignment: entry.message.mine ? Text.AlignRight : Text.AlignLeft
                text: entry.message.text
                font: entry.message.sys ? Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale) : Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                color: entry.message.sys ? Calm.slate : Calm.ink
                Accessible.ignored: true
            }
        }
    }
}

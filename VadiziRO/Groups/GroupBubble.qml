import QtQuick
import VadiziRO

// One line of a group chat: the author's dot (or a helper's face) and name on
// the first line of a run, the words in a rounded bubble, and under it the
// time, "Sending", or why it did not go with "Try again" and "Delete". The
// person's own lines stand at the trailing edge in jade. A line marked as
// outside text carries a mark and no links. It reads one row of the chat
// model; its two buttons only tell.
Item {
    id: root
    objectName: "groupBubble"
    property var row: ({})
    property bool showName: row.first === true
    property bool showTime: row.last === true
    signal retry()
    signal discard()

    readonly property bool mine: row.isMine === true
    readonly property bool helperLayout: row.helperLayout === true
    readonly property bool sending: row.sendState === GroupChatListModel.Sending
    readonly property bool failed: row.sendState === GroupChatListModel.Failed
    readonly property color tint: row.helperTint && row.helperTint.valid ? row.helperTint : Calm.cardEdge
    readonly property real maxBubble: Math.min(480 * Calm.textScale, Math.max(0, width - 30 - 8 - 56))

    implicitHeight: line.height
    Accessible.role: Accessible.StaticText
    Accessible.name: row.spoken || ""

    Row {
        id: line
        spacing: 8
        layoutDirection: root.mine ? Qt.RightToLeft : Qt.LeftToRight
        width: root.width

        // The author cell: empty on later lines of a run so bubbles line up.
        Item {
            visible: !root.mine
            width: 30
            height: root.showName ? 30 : 1
            y: column.height - height
            PersonDot {
                objectName: "bubbleDot"
                visible: root.showName && !root.helperLayout
                name: root.row.authorName || ""
                size: 30
            }
            HelperMark {
                objectName: "bubbleFace"
                visible: root.showName && root.helperLayout
                width: 30
                height: 30
                size: 30
                shape: root.row.helperShape || "pebble"
                colour: root.row.helperColour || ""
                name: root.row.helperName || ""
                textScale: Calm.textScale
                reduceMotion: Calm.reduceMotion
                ringTrackColour: Calm.ringTrack
                pausedGreyColour: Calm.pausedGrey
                cardColour: Calm.opaqueCard
                cardEdgeColour: Calm.cardEdge
                inkColour: Calm.ink
                Accessible.ignored: true
            }
        }

        Column {
            id: column
            spacing: 3
            width: Math.max(bubble.width, status.implicitWidth + 12, nameText.visible ? nameText.implicitWidth + 12 : 0)

            CalmText {
                id: nameText
                objectName: "bubbleName"
                visible: root.showName && !root.mine
                leftPadding: 6
                text: root.helperLayout ? (root.row.helperName || "") : (root.row.authorName || "")
                wrapMode: Text.NoWrap
                font: Calm.font(root.helperLayout ? Calm.Semibold : Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: root.helperLayout ? Calm.ink : Calm.slate
                elide: Text.ElideRight
                width: Math.min(implicitWidth, root.maxBubble)
                Accessible.ignored: true
            }

            Rectangle {
                id: bubble
                objectName: "bubble"
                anchors.right: root.mine ? parent.right : undefined
                width: Math.min(root.maxBubble, Math.max(words.implicitWidth, mark.visible ? mark.implicitWidth : 0) + 28)
                height: content.implicitHeight + 20
                radius: 20
                opacity: root.sending && !root.helperLayout ? 0.65 : 1
                color: root.mine ? Calm.jade : Calm.card
                border.width: root.mine ? 0 : (root.helperLayout ? 1.5 : 1)
                border.color: root.helperLayout ? Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.7) : Calm.cardEdge

                Rectangle {
                    visible: root.helperLayout
                    anchors.fill: parent
                    radius: parent.radius
                    color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.14)
                }
                Column {
                    id: content
                    x: 14
                    y: 10
                    width: parent.width - 28
                    spacing: 4
                    Row {
                        id: mark
                        objectName: "untrustedMark"
                        visible: root.row.untrusted === true
                        spacing: 4
                        Accessible.role: Accessible.StaticText
                        Accessible.name: GroupWords.untrustedMark
                        CalmIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "exclamationmark.circle"
                            color: root.mine ? Calm.onFill : Calm.alert
                            size: 13 * Calm.textScale
                        }
                        CalmText {
                            text: GroupWords.untrustedMark
                            wrapMode: Text.NoWrap
                            font: Calm.font(Calm.Semibold, Calm.Footnote, 13, Calm.textScale)
                            color: root.mine ? Calm.onFill : Calm.alert
                            Accessible.ignored: true
                        }
                    }
                    // The model escapes every character first and links only
                    // http and https, never in outside text; links open
                    // through LinkBuilder.
                    LinkText {
                        id: words
                        objectName: "bubbleText"
                        width: parent.width
                        plainText: root.row.text || ""
                        text: root.row.linkedText || ""
                        font: Calm.body
                        color: root.mine ? Calm.onFill : Calm.ink
                        linkColor: root.mine ? Calm.onFill : Calm.jadeText
                        horizontalAlignment: ChatStyle.rightToLeft(plainText) ? Text.AlignRight : Text.AlignLeft
                        Accessible.ignored: true
                    }
                }
            }

            // The status line.
            Column {
                id: status
                anchors.right: root.mine ? parent.right : undefined
                spacing: 2
                CalmText {
                    objectName: "bubbleTime"
                    visible: !root.failed && (root.sending || root.showTime)
                    leftPadding: 6
                    rightPadding: 6
                    text: root.sending ? GroupWords.sending : (root.row.timeLabel || "")
                    wrapMode: Text.NoWrap
                    font: Calm.footnote
                    color: Calm.slate
                    Accessible.ignored: true
                }
                CalmText {
                    objectName: "bubbleFailure"
                    visible: root.failed
                    anchors.right: parent.right
                    rightPadding: 6
                    width: Math.min(implicitWidth, root.maxBubble)
                    text: root.row.failure || ""
                    horizontalAlignment: Text.AlignRight
                    font: Calm.footnote
                    color: Calm.alert
                }
                Row {
                    visible: root.failed
                    anchors.right: parent.right
                    spacing: 4
                    CalmButton {
                        objectName: "bubbleRetry"
                        kind: Buttons.Kind.Quiet
                        text: GroupWords.retry
                        onClicked: root.retry()
                    }
                    CalmButton {
                        objectName: "bubbleDelete"
                        kind: Buttons.Kind.Quiet
                        text: GroupWords.deleteLabel
                        onClicked: root.discard()
                    }
                }
            }
        }
    }
}

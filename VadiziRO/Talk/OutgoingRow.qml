import QtQuick
import VadiziRO

// A message of the person on its way: its files, the text with "Sending" or
// "Sent" under it, the upload bar, or the failure with Try again and Remove.
Column {
    id: root
    objectName: "outgoingRow"
    property var entry: ({})
    readonly property bool failed: entry.failed === true
    readonly property string status: failed ? "" : entry.delivered ? TalkWords.sent : TalkWords.sending
    readonly property string summary: AppModel.conversation.outgoingSummary(entry.id || "")
    readonly property bool uploading: !failed && !entry.delivered && entry.progress !== undefined
                                      && entry.progress !== null

    spacing: 4

    SentFiles {
        anchors.right: parent.right
        width: parent.width
        visible: (root.entry.attachments || []).length > 0
        files: root.entry.attachments || []
        // The pictures kept for the message, the same that its row shows once it is in the thread.
        thumbnails: visible ? AppModel.conversation.sentThumbnails(root.entry.cid || "") : []
    }
    ChatBubble {
        objectName: "outgoingBubble"
        width: parent.width
        visible: (root.entry.text || "").length > 0
        text: root.entry.text || ""
        fromClient: true
        time: root.status
        speaker: TalkWords.you
    }
    CalmText {
        objectName: "outgoingStatus"
        anchors.right: parent.right
        visible: (root.entry.text || "").length === 0 && !root.failed
        leftPadding: 6
        rightPadding: 6
        text: root.status
        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
        color: Calm.slate
    }
    Rectangle {
        objectName: "uploadBar"
        anchors.right: parent.right
        visible: root.uploading
        width: Math.min(160, root.width)
        height: 4
        radius: 2
        color: Calm.secondaryFill
        Accessible.role: Accessible.ProgressBar
        Accessible.name: TalkWords.sendingFiles
        Accessible.description: TalkWords.percent.arg(Math.round((root.entry.progress || 0) * 100))
        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, root.entry.progress || 0))
            height: parent.height
            radius: 2
            color: Calm.jade
        }
    }
    CalmText {
        objectName: "outgoingFailure"
        anchors.right: parent.right
        width: Math.min(implicitWidth, root.width)
        visible: root.failed
        text: root.entry.failure || ""
        horizontalAlignment: Text.AlignRight
        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
        color: Calm.alert
    }
    Row {
        anchors.right: parent.right
        visible: root.failed
        spacing: 8
        CalmButton {
            objectName: "retryOutgoing"
            kind: Buttons.Kind.Quiet
            text: TalkWords.tryAgain
            Accessible.name: TalkWords.tryAgainNamed.arg(root.summary)
            onClicked: AppModel.conversation.retry(root.entry.id)
        }
        CalmButton {
            objectName: "removeOutgoing"
            kind: Buttons.Kind.Quiet
            text: TalkWords.remove
            Accessible.name: TalkWords.removeMessageNamed.arg(root.summary)
            onClicked: AppModel.conversation.discard(root.entry.id)
        }
    }
}

import QtQuick
import VadiziRO

// A message of the person on its way: its files, the text with "Sending" or
// "Sent" under it, the upload bar, or the failure with Try again and Remove.
Column {
    id: root
    objectName: "outgoingRow"
    // One row of AppModel.conversation.outgoing.
    required property string messageId
    required property string text
    required property string failure
    required property bool failed
    required property bool delivered
    required property bool uploading
    required property real progress
    required property string cid
    required property var files
    required property string summary
    readonly property string status: failed ? "" : delivered ? TalkWords.sent : TalkWords.sending

    spacing: 4

    SentFiles {
        anchors.right: parent.right
        width: parent.width
        visible: root.files.length > 0
        files: root.files
        // The pictures kept for the message, the same that its row shows once it is in the thread.
        thumbnails: visible ? AppModel.conversation.sentThumbnails(root.cid) : []
    }
    ChatBubble {
        objectName: "outgoingBubble"
        width: parent.width
        visible: root.text.length > 0
        text: root.text
        fromClient: true
        time: root.status
        speaker: TalkWords.you
    }
    CalmText {
        objectName: "outgoingStatus"
        anchors.right: parent.right
        visible: root.text.length === 0 && !root.failed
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
        Accessible.description: TalkWords.percent.arg(Math.round(root.progress * 100))
        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, root.progress))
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
        text: root.failure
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
            onClicked: AppModel.conversation.retry(root.messageId)
        }
        CalmButton {
            objectName: "removeOutgoing"
            kind: Buttons.Kind.Quiet
            text: TalkWords.remove
            Accessible.name: TalkWords.removeMessageNamed.arg(root.summary)
            onClicked: AppModel.conversation.discard(root.messageId)
        }
    }
}

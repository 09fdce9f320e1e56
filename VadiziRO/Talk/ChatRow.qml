import QtQuick
import VadiziRO

// One row of the conversation: the person's message (with the files sent
// with it), or the assistant's reply (with its file cards, or with its
// answer choices when it is the last row and nothing is on its way).
Column {
    id: root
    objectName: "chatRow_" + index
    required property int index
    required property string rowKey
    required property bool fromPerson
    required property string rawText
    required property string text
    required property var files
    required property string cid
    required property var choices
    required property string time
    property bool isLast: false
    property bool queueEmpty: true

    readonly property var area: AppModel.conversation
    // Read anew each minute ("today" moves); the minute is part of the result so a compiled binding keeps it.
    readonly property string timeText: AppModel.minute !== undefined ? area.rowTime(time) : ""
    readonly property bool hasFiles: files.length > 0
    readonly property string words: fromPerson ? rawText : area.replyText(rawText)
    readonly property var offered: fromPerson || hasFiles ? [] : area.replyChoices(rawText, choices)

    spacing: hasFiles ? (fromPerson ? 4 : 6) : 8

    // The person's files: one element for assistive technologies.
    SentFiles {
        objectName: "sentFilesRow_" + root.index
        visible: root.fromPerson && root.hasFiles
        width: root.width
        files: visible ? root.files : []
        thumbnails: visible ? root.area.sentThumbnails(root.cid) : []
        Accessible.ignored: false
        Accessible.role: Accessible.StaticText
        Accessible.name: ChatStyle.spoken(TalkWords.you, root.text, root.timeText)
    }
    CalmText {
        anchors.right: parent.right
        visible: root.fromPerson && root.hasFiles && root.words.length === 0 && root.timeText.length > 0
        leftPadding: 6
        rightPadding: 6
        text: root.timeText
        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
        color: Calm.slate
        Accessible.ignored: true
    }
    ChatBubble {
        objectName: "rowBubble_" + root.index
        width: root.width
        visible: root.words.length > 0
        text: root.words
        fromClient: root.fromPerson
        time: root.timeText
        speaker: root.fromPerson ? TalkWords.you : root.area.assistantName
        // Under the person's files the words are read with them, once.
        Accessible.ignored: root.fromPerson && root.hasFiles
    }
    ReplyFileCards {
        width: root.width
        visible: !root.fromPerson && root.hasFiles
        rowKey: root.rowKey
        files: visible ? root.files : []
    }
    ReplyChoiceButtons {
        visible: root.isLast && root.queueEmpty && root.offered.length > 0
        choices: visible ? root.offered : []
        onPick: choice => root.area.sendChoice(choice)
    }
}

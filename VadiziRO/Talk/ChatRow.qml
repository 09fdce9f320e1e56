import QtQuick
import VadiziRO

// One row of the conversation: the person's message (with the files sent
// with it), or the assistant's reply (with its file cards, or with its
// answer choices when it is the last row and nothing is on its way). A
// reader meets the row as one list item. On the keyboard the list makes one
// row its Tab stop (`tabStop`) and moves it with the arrows; Return, Space
// or the menu key open the row's menu: copy its words, open its links.
Item {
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
    property bool tabStop: false
    signal tookKeyboard()

    readonly property var area: AppModel.conversation
    // Read anew each minute ("today" moves); the minute is part of the result so a compiled binding keeps it.
    readonly property string timeText: AppModel.minute !== undefined ? area.rowTime(time) : ""
    readonly property bool hasFiles: files.length > 0
    readonly property string words: fromPerson ? rawText : area.replyText(rawText)
    readonly property var offered: fromPerson || hasFiles ? [] : area.replyChoices(rawText, choices)
    readonly property var links: ChatStyle.links(words)
    readonly property var menuEntries: {
        const entries = []
        if (root.words.length > 0)
            entries.push({ key: "copy", label: TalkWords.copy, destructive: false,
                           act: () => ChatStyle.copy(ChatStyle.plain(root.words)) })
        for (let i = 0; i < root.links.length; ++i) {
            const link = root.links[i].link
            entries.push({ key: "link" + i, label: TalkWords.openNamed.arg(root.links[i].name), destructive: false,
                           act: () => LinkBuilder.open(link) })
        }
        return entries
    }

    function openMenu() {
        if (root.menuEntries.length > 0)
            menu.open()
    }

    implicitHeight: column.implicitHeight
    activeFocusOnTab: tabStop
    onActiveFocusChanged: if (activeFocus) root.tookKeyboard()
    Accessible.role: Accessible.ListItem
    Accessible.name: root.fromPerson && root.hasFiles ? ChatStyle.spoken(TalkWords.you, root.text, root.timeText)
                   : ChatStyle.spoken(root.fromPerson ? TalkWords.you : root.area.assistantName, root.words,
                                      root.timeText)
    Accessible.onPressAction: root.openMenu()
    Keys.onReturnPressed: root.openMenu()
    Keys.onEnterPressed: root.openMenu()
    Keys.onSpacePressed: root.openMenu()
    Keys.onMenuPressed: root.openMenu()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier) {
            event.accepted = true
            root.openMenu()
        }
    }

    Column {
        id: column
        width: root.width
        spacing: root.hasFiles ? (root.fromPerson ? 4 : 6) : 8

        // The message itself: the ring shows round it while the row has the keyboard.
        Item {
            id: message
            visible: said.implicitHeight > 0
            width: parent.width
            height: said.implicitHeight
            FocusRing {
                shown: root.activeFocus
                cornerRadius: 20
            }
            Column {
                id: said
                width: parent.width
                spacing: root.fromPerson && root.hasFiles ? 4 : 0
                // The person's files, read with the row.
                SentFiles {
                    objectName: "sentFilesRow_" + root.index
                    visible: root.fromPerson && root.hasFiles
                    width: said.width
                    files: visible ? root.files : []
                    thumbnails: visible ? root.area.sentThumbnails(root.cid) : []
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
                    width: said.width
                    visible: root.words.length > 0
                    text: root.words
                    fromClient: root.fromPerson
                    time: root.timeText
                    speaker: root.fromPerson ? TalkWords.you : root.area.assistantName
                    // The row reads its words, once.
                    Accessible.ignored: true
                }
            }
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
            onPick: (choice, hadKeyboard) => {
                // The choices go once one is sent: the keyboard stays on their row.
                if (hadKeyboard)
                    root.forceActiveFocus(Qt.TabFocusReason)
                root.area.sendChoice(choice)
            }
        }
    }
    // A row without words of its own (files or choices alone) rings whole.
    FocusRing {
        shown: root.activeFocus && !message.visible
        cornerRadius: 16
    }

    EntryMenu {
        id: menu
        objectName: "rowMenu"
        // Under the message, kept inside the window (over it near the foot).
        margins: 8
        y: message.visible ? message.height : 0
        x: root.fromPerson ? root.width - implicitWidth : 0
        entries: root.menuEntries
    }
}

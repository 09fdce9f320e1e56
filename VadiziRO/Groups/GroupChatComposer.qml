import QtQuick
import VadiziRO

// The foot of the group chat: a growing field and the round Send button, the
// 2,000-character note, or for a guest the read-along note. Nothing while
// the page is not loaded. Return sends, Shift+Return starts a new line.
Item {
    id: root
    objectName: "groupComposer"
    property var pageData: null
    property alias draft: field.text
    readonly property bool guest: pageData !== null && pageData.isGuest
    readonly property bool open: !guest && AppModel.groups.pageLoad === GroupsModel.Ready
    readonly property bool canSend: pageData !== null && AppModel.groups.canWrite && pageData.canSend(field.text)
    readonly property bool tooLong: pageData !== null && pageData.tooLong(field.text)
    signal sent()

    function send() {
        if (AppModel.groups.sendMessage(field.text)) {
            field.text = ""
            root.sent()
        }
    }

    height: guest ? guestNote.height : open ? column.height : 0

    CalmText {
        id: guestNote
        objectName: "guestNote"
        visible: root.guest
        width: parent.width
        padding: 14
        horizontalAlignment: Text.AlignHCenter
        text: GroupWords.guestNote
        font: Calm.subhead
        color: Calm.slate
    }

    Column {
        id: column
        visible: root.open
        x: 12
        width: parent.width - 24
        topPadding: 10
        bottomPadding: 10
        spacing: 4

        Row {
            width: parent.width
            spacing: 8
            Rectangle {
                id: frame
                width: parent.width - 44 - 8
                height: field.implicitHeight + 24
                anchors.bottom: parent.bottom
                radius: 22
                color: Calm.card
                border.width: 1
                border.color: Calm.cardEdge
                GrowingMessageField {
                    id: field
                    objectName: "groupField"
                    x: 9
                    y: 12
                    width: parent.width - 18
                    height: implicitHeight
                    placeholder: GroupWords.composerPrompt
                    onSend: root.send()
                }
            }
            SendButton {
                id: sendButton
                objectName: "groupSend"
                anchors.bottom: parent.bottom
                canSend: root.canSend
                Accessible.name: GroupWords.send
                Accessible.description: GroupWords.sendHelp
                onSend: root.send()
            }
        }
        CalmText {
            objectName: "tooLongNote"
            visible: root.tooLong
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: GroupWords.tooLong
            font: Calm.footnote
            color: Calm.alert
        }
    }
    onOpenChanged: if (open) field.forceFieldFocus()
    Component.onCompleted: if (open) field.forceFieldFocus()
}

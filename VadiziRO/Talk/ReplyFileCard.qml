import QtQuick
import VadiziRO

// One file of a reply: its name and kind, whether it is on this computer,
// and Open, Copy, Show in folder and Save. Pictures are fetched at once and
// drawn in the card; other files when the person opens them.
Rectangle {
    id: root
    objectName: "replyFileCard"
    // The file, named for the area by its row's key and its own.
    property string rowKey
    property threadFile file
    readonly property replyFileInfo info: fileState.info

    implicitHeight: content.implicitHeight + 24
    radius: 16
    color: Calm.card
    border.width: 1
    border.color: Calm.cardEdge
    Accessible.role: Accessible.Grouping
    Accessible.name: info.spoken

    Component.onCompleted: fileState.shown()

    ReplyFileCardData {
        id: fileState
        area: AppModel.conversation
        rowKey: root.rowKey
        fileKey: root.file.key
    }

    Column {
        id: content
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8

        Image {
            objectName: "replyFilePicture"
            visible: root.info.picture.length > 0 && status === Image.Ready
            source: root.info.picture
            sourceSize.width: 260
            sourceSize.height: 260
            width: Math.min(260, implicitWidth)
            height: Math.min(260, implicitHeight)
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Button
            Accessible.name: TalkWords.openNamed.arg(root.file.name)
            TapHandler { onTapped: AppModel.conversation.openReplyFile(root.rowKey, root.file.key) }
        }
        Row {
            spacing: 10
            width: parent.width
            FileMark {
                anchors.verticalCenter: parent.verticalCenter
                kind: root.file.kind
                side: 36
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 46
                spacing: 2
                CalmText {
                    objectName: "replyFileName"
                    width: parent.width
                    text: root.file.name
                    font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
                    maximumLineCount: 2
                    elide: Text.ElideMiddle
                }
                CalmText {
                    objectName: "replyFileStatus"
                    width: parent.width
                    text: root.info.status
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                }
            }
        }
        Flow {
            visible: root.info.available
            width: parent.width
            spacing: 8
            CalmButton {
                objectName: "openReplyFile"
                kind: Buttons.Kind.Quiet
                text: root.info.local && !root.info.opens ? TalkWords.showInFolder : TalkWords.open
                enabled: !root.info.busy
                onClicked: AppModel.conversation.openReplyFile(root.rowKey, root.file.key)
            }
            CalmButton {
                objectName: "copyReplyFile"
                kind: Buttons.Kind.Quiet
                visible: root.info.local
                text: TalkWords.copy
                onClicked: AppModel.conversation.copyReplyFile(root.rowKey, root.file.key)
            }
            CalmButton {
                objectName: "showReplyFile"
                kind: Buttons.Kind.Quiet
                visible: root.info.local && root.info.opens
                text: TalkWords.showInFolder
                onClicked: AppModel.conversation.showReplyFileInFolder(root.rowKey, root.file.key)
            }
            CalmButton {
                objectName: "saveReplyFile"
                kind: Buttons.Kind.Quiet
                visible: root.info.local
                text: TalkWords.save
                onClicked: AppModel.conversation.saveReplyFileCopy(root.rowKey, root.file.key)
            }
        }
        CalmText {
            objectName: "replyFileNote"
            width: parent.width
            visible: root.info.note.length > 0
            text: root.info.note
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.alert
        }
    }
}

import QtQuick
import VadiziRO

// One file attached to the message being written, with its remove control.
Rectangle {
    id: root
    objectName: "attachmentChip"
    required property string fileId
    required property string name
    required property int kind
    required property string thumbnail
    signal remove()

    implicitWidth: row.implicitWidth + 6
    implicitHeight: Math.max(44, row.implicitHeight)
    radius: 14
    color: Calm.card
    border.width: 1
    border.color: Calm.cardEdge
    Accessible.role: Accessible.Grouping
    Accessible.name: TalkWords.attachedNamed.arg(name)

    Row {
        id: row
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        FileMark {
            anchors.verticalCenter: parent.verticalCenter
            kind: root.kind
            thumbnail: root.thumbnail
            side: 32
        }
        CalmText {
            objectName: "attachmentName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 150)
            text: root.name
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            wrapMode: Text.NoWrap
            elide: Text.ElideMiddle
            Accessible.ignored: true
        }
        ActionButton {
            objectName: "removeAttachment_" + root.fileId
            width: 44
            height: 44
            focusRadius: 22
            Accessible.name: TalkWords.removeChipNamed.arg(root.name)
            onClicked: root.remove()
            CalmIcon {
                anchors.centerIn: parent
                symbol: "xmark.circle.fill"
                color: Calm.slate
            }
        }
    }
}

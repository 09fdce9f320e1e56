import QtQuick
import VadiziRO

// The files that went with one of the person's messages: a picture for each
// photo whose thumbnail is kept here, and a line with its name for every file.
Column {
    id: root
    objectName: "sentFiles"
    property var files: []
    property var thumbnails: []

    spacing: 6
    Accessible.ignored: true

    Repeater {
        model: root.files
        delegate: Column {
            id: file
            required property var modelData
            required property int index
            readonly property string picture: modelData.kind === "image" && index < root.thumbnails.length
                                              ? root.thumbnails[index] : ""
            anchors.right: parent.right
            spacing: 6
            Image {
                anchors.right: parent.right
                visible: file.picture.length > 0 && status === Image.Ready
                source: file.picture
                width: Math.min(200, sourceSize.width)
                height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : 0
                fillMode: Image.PreserveAspectFit
            }
            Row {
                anchors.right: parent.right
                spacing: 6
                CalmIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "paperclip"
                    color: Calm.slate
                    size: 12 * Calm.textScale
                }
                CalmText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.width - 64)
                    text: file.modelData.name
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13)
                    color: Calm.slate
                    wrapMode: Text.NoWrap
                    elide: Text.ElideMiddle
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The files that went with one of the person's messages (threadFile values):
// a picture for each photo whose thumbnail is kept here (by position), a line
// with its name for every other file.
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
            required property threadFile modelData
            required property int index
            // Only photos get a thumbnail when they are sent from here; the
            // service may name their kind "image" or just "file".
            readonly property string picture: index < root.thumbnails.length ? root.thumbnails[index] : ""
            anchors.right: parent.right
            spacing: 6
            RoundedPicture {
                id: shown
                objectName: "sentPicture"
                anchors.right: parent.right
                visible: ready
                source: file.picture
                radius: 14
                crop: false
                width: Math.min(200, implicitWidth)
                height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            }
            // A photo shows as its picture alone; every other file by its name.
            Row {
                anchors.right: parent.right
                visible: !shown.ready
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
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                    wrapMode: Text.NoWrap
                    elide: Text.ElideMiddle
                    // The row reads the names out with its words.
                    Accessible.ignored: true
                }
            }
        }
    }
}

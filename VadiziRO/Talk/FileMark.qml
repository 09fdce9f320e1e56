import QtQuick
import VadiziRO

// The square mark of a file: its picture when there is one, else the symbol of its kind.
Item {
    id: root
    objectName: "fileMark"
    property int kind: ChatFile.Kind.Other
    property string thumbnail
    property real side: 32

    width: side
    height: side
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Calm.secondaryFill
        visible: !picture.ready
        CalmIcon {
            anchors.centerIn: parent
            symbol: root.kind === ChatFile.Kind.Image ? "photo" : root.kind === ChatFile.Kind.Pdf ? "doc.richtext" : "doc.text"
            color: Calm.jadeText
            size: root.side * 0.45
        }
    }
    // The picture fills the square, cropped, with the square's rounded corners.
    RoundedPicture {
        id: picture
        objectName: "fileMarkPicture"
        anchors.fill: parent
        source: root.thumbnail
        radius: 8
        crop: true
        visible: ready
    }
}

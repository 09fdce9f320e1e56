import QtQuick
import VadiziRO

// What the Next up section's last button shows: a hairline over the line
// that says how many more goals are due, and a chevron.
Item {
    id: root
    required property string line
    implicitHeight: moreText.implicitHeight
    Rectangle {
        width: parent.width
        height: 1
        color: Calm.divider
    }
    CalmText {
        id: moreText
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        text: root.line
        font: Calm.subheadStrong
        color: Calm.jadeText
    }
    CalmIcon {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        symbol: "chevron.right"
        color: Calm.jadeText
    }
}

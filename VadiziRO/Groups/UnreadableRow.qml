import QtQuick
import VadiziRO

// Stands in a list for a record that could not be read.
Item {
    id: root
    objectName: "unreadableRow"
    property string text
    property bool framed: true
    implicitHeight: line.implicitHeight + (framed ? 36 : 16)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    CardSurface {
        anchors.fill: parent
        visible: root.framed
        radius: 24
    }
    Row {
        id: line
        x: root.framed ? 18 : 0
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 2 * x
        spacing: 8
        CalmIcon {
            symbol: "exclamationmark.circle"
            color: Calm.slate
            size: 15 * Calm.textScale
            anchors.verticalCenter: parent.verticalCenter
        }
        CalmText {
            width: parent.width - 30
            text: root.text
            font: Calm.subhead
            color: Calm.slate
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}

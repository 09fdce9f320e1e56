import QtQuick
import VadiziRO

// What a step's tick or move control shows: its symbol, and beside it its
// words while `withLabel` (the large layout); the symbol alone is centred.
Item {
    id: root
    required property string symbol
    required property color tint
    required property real iconSize
    required property bool withLabel
    required property string label
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Row {
        id: row
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: root.withLabel ? undefined : parent.horizontalCenter
        CalmIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.symbol
            color: root.tint
            size: root.iconSize
        }
        CalmText {
            wrapMode: Text.NoWrap
            visible: root.withLabel
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
            color: root.tint
        }
    }
}

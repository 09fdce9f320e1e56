import QtQuick
import VadiziRO

// Where one row of an item with its inline action goes; until that row is
// placed here, the slot names the item.
Item {
    id: root
    objectName: "homeRowSlot"
    required property string itemId
    property bool divider: true
    implicitHeight: Math.max(44, line.implicitHeight + 24)

    CalmText {
        id: line
        objectName: "homeRowLine_" + root.itemId
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        text: (AppModel.home.today, AppModel.home.itemLine(root.itemId))
    }
    Rectangle {
        visible: root.divider
        anchors.bottom: parent.bottom
        x: 16
        width: root.width - 16
        height: 1
        color: Calm.divider
    }
}

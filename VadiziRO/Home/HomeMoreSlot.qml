import QtQuick
import VadiziRO

// Where the list that acts in place goes: the items after the card.
Item {
    id: root
    objectName: "homeMoreSlot"
    implicitHeight: rows.contentHeight

    ListSurface {
        anchors.fill: parent
    }
    ListView {
        id: rows
        width: root.width
        height: contentHeight
        interactive: false
        model: AppModel.home.more
        delegate: HomeRowSlot {
            required property int index
            width: rows.width
            divider: index < AppModel.home.more.count - 1
        }
    }
}

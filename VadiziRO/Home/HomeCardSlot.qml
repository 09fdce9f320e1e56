import QtQuick
import VadiziRO

// Where the assistant's card goes: the first thing that needs the person.
// Until the card with its actions is placed here, the slot names the item.
CalmCard {
    id: root
    objectName: "homeCardSlot"
    property string itemId
    // "waiting" keeps one card in place while the drafts behind it change.
    property string cardKey
    property int waitingCount: 0
    width: parent ? parent.width : 400

    CalmText {
        objectName: root.objectName + "Line"
        width: parent.width
        text: root.itemId.length > 0 ? (AppModel.home.today, AppModel.home.itemLine(root.itemId)) : ""
        font: Calm.font(Calm.Semibold, Calm.Title3, 19)
    }
}

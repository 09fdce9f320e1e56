import QtQuick
import VadiziRO

// Where a draft's approval card goes on the Today page (cancel asks nothing
// first, the body starts folded). Until the card is placed here, the slot
// names the draft.
CalmCard {
    id: root
    objectName: "todayApproval_" + draftId
    property string draftId
    width: parent ? parent.width : 400

    CalmText {
        width: parent.width
        text: (AppModel.home.today, AppModel.home.draftLine(root.draftId))
        font: Calm.bodyStrong
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The rows of the further items under the card, each acted on where it
// stands. The list makes them from this file when it first opens.
ListView {
    id: rows
    objectName: "inPlaceRows"
    height: visible ? contentHeight : 0
    interactive: false
    model: AppModel.home.more
    delegate: InPlaceRow {
        required property int index
        width: rows.width
        SteadyList.rowId: "more/" + itemId
    }
}

import QtQuick
import VadiziRO

// One line that sums up the wins (the latest finished goal with its helper's
// face, or how many are done and paused) and opens the Wins sheet. Takes no
// room without any.
ActionButton {
    id: root
    objectName: "winsRow"
    visible: line.present
    implicitWidth: implicitContentWidth
    implicitHeight: visible ? Math.max(44, implicitContentHeight) : 0
    Accessible.name: line.label
    onClicked: line.openSheet()

    WinsRowData {
        id: line
        area: AppModel.goalsArea
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    contentItem: WinsRowContent {
        summary: line
    }
}

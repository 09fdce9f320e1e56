import QtQuick
import QtQuick.Templates as T
import VadiziRO

// Where a sheet over the home layout goes (`which` names it: a sheet's id or
// "account"). Until the sheets are placed here, the slot dims the page and
// offers to close.
Item {
    id: root
    objectName: "homeSheetSlot"
    property string which
    signal dismissed()
    visible: which.length > 0

    Rectangle {
        anchors.fill: parent
        color: Calm.modalDim
        MouseArea {
            anchors.fill: parent
            onClicked: root.dismissed()
        }
    }
    CalmCard {
        anchors.centerIn: parent
        width: Math.min(520, root.width - 40)
        CalmButton {
            objectName: root.objectName + "Close"
            anchors.right: parent.right
            kind: "quiet"
            text: AppModel.home.texts.close
            onClicked: root.dismissed()
        }
    }
}

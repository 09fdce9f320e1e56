import QtQuick
import VadiziRO

// "Next: ..." under the assistant's block; opens the assistant's page.
ActionButton {
    id: root
    objectName: "nextEventRow"
    implicitHeight: Math.max(44, implicitContentHeight)
    Accessible.role: Accessible.Button
    Accessible.name: AppModel.home.nextLine
    onClicked: AppModel.home.openChiefPage(false)

    contentItem: Row {
        spacing: 8
        ChiefMark {
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            width: 20
            height: 20
            fillColour: Calm.chiefMarkFill
            inkColour: Calm.chiefMarkInk
        }
        CalmText {
            objectName: "nextEventText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - 56)
            text: AppModel.home.nextLine
            font: Calm.subhead
            Accessible.ignored: true
        }
        CalmIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            color: Calm.slate
            size: Calm.footnote.pixelSize
        }
    }
}

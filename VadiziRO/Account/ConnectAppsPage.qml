import QtQuick
import VadiziRO

// Connecting outside accounts through the browser: an intro, one tile per
// app, the last problem, and "Not now" or "Done", which closes the page.
Item {
    id: page
    objectName: "connectAppsPage"
    anchors.fill: parent
    Component.onCompleted: AppModel.learning.refreshConnections()

    CalmBackground { anchors.fill: parent }
    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: 28
            y: 28
            width: scroller.width - 56
            spacing: 16
            CalmText {
                objectName: "connectTitle"
                width: parent.width
                text: "Connect your apps"
                font: Calm.font(Calm.Light, Calm.Title, 24)
                Accessible.role: Accessible.Heading
            }
            CalmText {
                width: parent.width
                text: "The more your Zurur iv Adoze can see, the more it can do. It never sends or changes anything without your tap, and you can disconnect whenever you like."
                font: Calm.font(Calm.Regular, Calm.Body, 17)
                color: Calm.slate
            }
            SectionLabel { text: "Available now"; color: Calm.slate }
            Repeater {
                model: AppModel.learning.connections
                ConnectTile {
                    objectName: "tile_" + model.provider
                    width: column.width
                    provider: model.provider
                    title: model.title
                    blurb: model.blurb
                    symbol: model.symbol
                    connectState: model.connectState
                    account: model.account
                    sentence: model.sentence
                }
            }
            CalmText {
                objectName: "connectMessage"
                width: parent.width
                visible: AppModel.learning.connectMessage.length > 0
                text: AppModel.learning.connectMessage
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                color: Calm.alert
                Accessible.name: "Problem: " + text
            }
        }
    }
    Item {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: doneButton.height + 36
        CalmButton {
            id: doneButton
            objectName: "connectDone"
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.verticalCenter: parent.verticalCenter
            kind: "primary"
            text: AppModel.learning.connectedCount > 0 ? "Done" : "Not now"
            onClicked: AppModel.learning.markConnectSeen()
        }
    }
    Keys.onReturnPressed: doneButton.clicked()
}

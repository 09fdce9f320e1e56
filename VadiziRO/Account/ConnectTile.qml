import QtQuick
import VadiziRO

// One app on the connect-apps page: its symbol, name and blurb, a line on
// where its connection stands, and a button, a spinner while the browser
// finishes, or a check.
Rectangle {
    id: tile
    property string provider
    property string title
    property string blurb
    property string symbol
    property int connectState
    property string account
    property string sentence
    property string setupNote
    readonly property bool connected: connectState === ConnectionsListModel.Connected
    readonly property bool pending: connectState === ConnectionsListModel.Pending
    readonly property bool failing: connectState === ConnectionsListModel.Failed
                                    || connectState === ConnectionsListModel.Reconnect
    readonly property string action: connectState === ConnectionsListModel.Failed ? AccountWords.tryAgain
                                   : connectState === ConnectionsListModel.Reconnect ? AccountWords.reconnect : AccountWords.connect
    implicitHeight: Math.max(48, texts.implicitHeight) + 28
    height: implicitHeight
    radius: 18
    color: Calm.card
    border.width: 1
    border.color: Calm.cardEdge

    Rectangle {
        id: icon
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 24
        color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.14)
        CalmIcon {
            anchors.centerIn: parent
            symbol: tile.symbol
            size: 22
            color: Calm.jadeText
        }
    }
    Column {
        id: texts
        x: 14 + icon.width + 14
        anchors.verticalCenter: parent.verticalCenter
        width: tile.width - x - 14 - trailing.width - 14
        spacing: 4
        CalmText {
            width: parent.width
            text: tile.title
            font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
        }
        CalmText {
            objectName: "tileBlurb_" + tile.provider
            width: parent.width
            text: tile.blurb
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        // Where the connection stands, under the blurb; an app simply
        // available without a setup note has none.
        CalmText {
            objectName: "tileDetail_" + tile.provider
            width: parent.width
            visible: text.length > 0
            text: tile.connected ? (tile.account.length > 0 ? AccountWords.connectedAs.arg(tile.account) : AccountWords.connected)
                : tile.pending ? AccountWords.finishInBrowser
                : tile.failing ? tile.sentence
                : tile.setupNote
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: tile.connected ? Calm.jadeText : tile.failing ? Calm.alert : Calm.slate
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: tile.connected || tile.pending ? 28 : button.implicitWidth
        height: 44
        CalmIcon {
            objectName: "tileConnected_" + tile.provider
            visible: tile.connected
            anchors.centerIn: parent
            symbol: "checkmark.circle.fill"
            size: 26
            color: Calm.jade
            Accessible.ignored: false
            Accessible.name: AccountWords.connected
        }
        SpinnerRing {
            visible: tile.pending
            anchors.centerIn: parent
            Accessible.name: AccountWords.finishingInYourBrowser
        }
        CalmButton {
            id: button
            objectName: "connect_" + tile.provider
            visible: !tile.connected && !tile.pending
            anchors.centerIn: parent
            kind: Buttons.Kind.Primary
            text: tile.action
            Accessible.name: tile.action + " " + tile.title
            onClicked: AppModel.learning.connectApp(tile.provider)
        }
    }
}

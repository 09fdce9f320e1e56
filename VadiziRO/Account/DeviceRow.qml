import QtQuick
import VadiziRO

// One signed-in device: its symbol, name and when it was last used, and for
// another device a "Sign out" button, which spins while its sign-out runs.
Item {
    id: row
    property string deviceId
    property string name
    property string symbol
    property string detail
    property bool current
    property bool first
    readonly property bool revoking: IdList.has(AppModel.account.revokingIds, row.deviceId)
    signal signOutAsked()
    implicitHeight: Math.max(44, texts.implicitHeight) + 20
    height: implicitHeight
    Accessible.role: Accessible.ListItem
    Accessible.name: name + ", " + detail

    Rectangle {
        visible: !row.first
        width: parent.width
        height: 1
        color: Calm.divider
    }
    CalmIcon {
        x: 14 + (28 - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        size: 20
        color: Calm.jadeText
        symbol: row.symbol
    }
    Column {
        id: texts
        x: 14 + 28 + 12
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - x - 14 - (signOutButton.visible ? signOutButton.width + 12 : 0)
        spacing: 2
        CalmText {
            objectName: "deviceName"
            width: parent.width
            text: row.name
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
        }
        CalmText {
            objectName: "deviceDetail"
            width: parent.width
            text: row.detail
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
        }
    }
    // While its device signs out, the button turns into a spinner in place and
    // keeps the keyboard: hidden, it would leave the keyboard on nothing.
    BusyButton {
        id: signOutButton
        objectName: "deviceSignOut_" + row.deviceId
        visible: !row.current
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        kind: Buttons.Kind.Quiet
        title: AccountWords.signOut
        busy: row.revoking
        ring: true
        enabled: !AppModel.account.locked
        Accessible.name: (row.revoking ? AccountWords.signingOutNamed : AccountWords.signOutNamed).arg(row.name)
        onClicked: if (!row.revoking) row.signOutAsked()
    }
}

import QtQuick
import VadiziRO

// A small card while a new version is offered or installing: Install or
// Later, or a spinner while it installs. Takes no room otherwise.
Item {
    id: chip
    objectName: "updateChip"
    readonly property bool installing: AppModel.account.updateInstalling
    visible: AppModel.account.updateShown
    width: parent ? parent.width : 300
    implicitHeight: visible ? column.implicitHeight + 24 : 0
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Calm.card
        border.width: 1
        border.color: Calm.cardEdge
    }
    Column {
        id: column
        x: 12
        y: 12
        width: chip.width - 24
        spacing: 8
        Row {
            width: parent.width
            spacing: 8
            CalmIcon { symbol: "arrow.down.circle"; size: 18; color: Calm.jadeText }
            Column {
                width: parent.width - 26
                spacing: 2
                CalmText {
                    width: parent.width
                    text: AccountWords.newUpdateAvailable
                    font: Calm.font(Calm.Semibold, Calm.Footnote, 13, Calm.textScale)
                }
                CalmText {
                    objectName: "updateDetail"
                    width: parent.width
                    visible: text.length > 0
                    text: AppModel.account.updateDetail
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                }
            }
        }
        SpinnerRing {
            visible: chip.installing
            Accessible.name: AccountWords.installing
        }
        Row {
            visible: !chip.installing
            spacing: 12
            Rectangle {
                objectName: "updateInstall"
                width: installText.implicitWidth + 32
                height: Math.max(30, installText.implicitHeight + 8)
                radius: height / 2
                color: Calm.jade
                Accessible.role: Accessible.Button
                Accessible.name: AccountWords.installTheNewVersion
                Accessible.onPressAction: AppModel.account.startUpdateInstall()
                CalmText {
                    id: installText
                    anchors.centerIn: parent
                    text: AccountWords.install
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                    font: Calm.font(Calm.Semibold, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.onFill
                }
                MouseArea { anchors.fill: parent; onClicked: AppModel.account.startUpdateInstall() }
            }
            CalmButton {
                objectName: "updateLater"
                anchors.verticalCenter: parent.verticalCenter
                kind: Buttons.Kind.Quiet
                text: AccountWords.later
                Accessible.name: AccountWords.remindMeLater
                onClicked: AppModel.account.dismissUpdate()
            }
        }
    }
}

import QtQuick
import VadiziRO

// The greeting and the account button.
Item {
    id: root
    objectName: "homeHeader"
    property real topPadding: 0
    implicitHeight: topPadding + Math.max(greeting.implicitHeight, account.height)

    CalmText {
        id: greeting
        objectName: "homeGreeting"
        y: root.topPadding + (Math.max(implicitHeight, account.height) - implicitHeight) / 2
        width: root.width - account.width - 12
        text: AppModel.home.greeting
        font: Calm.font(Calm.Semibold, Calm.Title2, 22, Calm.textScale)
        Accessible.role: Accessible.Heading
    }
    ActionButton {
        id: account
        objectName: "homeAccount"
        anchors.right: parent.right
        y: root.topPadding
        implicitWidth: 44
        implicitHeight: 44
        Accessible.role: Accessible.Button
        Accessible.name: HomeWords.account
        onClicked: AppModel.home.openAccount()
        contentItem: Item {
            Avatar {
                anchors.centerIn: parent
                initial: AppModel.home.ownerInitial
            }
        }
    }
}

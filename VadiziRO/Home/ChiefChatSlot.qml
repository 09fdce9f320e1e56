import QtQuick
import QtQuick.Templates as T
import VadiziRO

// Where the conversation view goes on the assistant's page: `topView` scrolls as
// the first element before the messages. Until the conversation screen is
// placed here, the slot lists the messages and offers a plain composer.
Item {
    id: root
    objectName: "chiefChatSlot"
    property Component topView: null
    readonly property var texts: AppModel.home.texts

    Component.onCompleted: {
        AppModel.conversation.follow()
        if (AppModel.hasChatPrefill)
            field.text = AppModel.chatPrefill
        if (AppModel.chiefFocus)
            field.forceActiveFocus()
    }

    ListView {
        id: messages
        objectName: "chiefMessages"
        anchors.top: parent.top
        anchors.bottom: note.top
        x: (root.width - width) / 2
        width: Math.min(680 * Calm.textScale, root.width)
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: AppModel.conversation.messages
        header: Item {
            width: messages.width
            height: headerLoader.height + 14
            Loader {
                id: headerLoader
                x: 20
                y: 14
                width: parent.width - 40
                sourceComponent: root.topView
            }
        }
        delegate: Item {
            required property string rowKey
            required property string text
            required property bool fromPerson
            objectName: "chiefMessage_" + rowKey
            width: messages.width
            height: bubble.height
            Rectangle {
                id: bubble
                x: parent.fromPerson ? parent.width - width - 20 : 20
                width: Math.min(body.implicitWidth + 28, parent.width * 0.8)
                height: body.implicitHeight + 20
                radius: 18
                color: parent.fromPerson ? Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.18) : Calm.card
                border.width: parent.fromPerson ? 0 : 1
                border.color: Calm.cardEdge
                CalmText {
                    id: body
                    objectName: "chiefMessageText"
                    x: 14
                    y: 10
                    width: Math.min(implicitWidth, bubble.parent.width * 0.8 - 28)
                    text: bubble.parent.text
                }
            }
        }
    }
    CalmText {
        id: note
        objectName: "chiefOnlyYou"
        anchors.bottom: composer.top
        anchors.bottomMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.texts.onlyYou
        font: Calm.footnote
        color: Calm.slate
    }
    Item {
        id: composer
        objectName: "chiefComposer"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        x: (root.width - width) / 2
        width: Math.min(680 * Calm.textScale, root.width) - 40
        height: Math.max(50, field.implicitHeight + 16)
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Calm.card
            border.width: 1
            border.color: Calm.cardEdge
        }
        T.TextField {
            id: field
            objectName: "chiefComposerField"
            x: 18
            width: parent.width - x - send.width - 14
            anchors.verticalCenter: parent.verticalCenter
            font: Calm.body
            color: Calm.ink
            selectionColor: Calm.jade
            Accessible.name: root.texts.message
            onAccepted: send.clicked()
        }
        T.AbstractButton {
            id: send
            objectName: "chiefComposerSend"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 44
            implicitHeight: 44
            enabled: field.text.trim().length > 0
            Accessible.role: Accessible.Button
            Accessible.name: root.texts.send
            onClicked: {
                if (AppModel.conversation.send(field.text))
                    field.text = ""
            }
            contentItem: Item {
                CalmIcon {
                    anchors.centerIn: parent
                    symbol: "paperplane"
                    color: send.enabled ? Calm.jadeText : Calm.slate
                }
            }
        }
    }
}

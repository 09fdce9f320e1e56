pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The short answers the assistant offered, each a lettered row; a tap, or
// Space or Return on the row the keyboard is on, sends it.
Column {
    id: root
    objectName: "replyChoices"
    property var choices: []
    // `hadKeyboard`: the row picked had the keyboard, which its owner keeps.
    signal pick(string choice, bool hadKeyboard)

    spacing: 8
    width: Math.min(460, parent ? parent.width : 460)

    Repeater {
        model: root.choices
        delegate: ActionButton {
            id: choice
            required property string modelData
            required property int index
            objectName: "replyChoice" + index
            width: root.width
            leftPadding: 12
            rightPadding: 12
            implicitHeight: Math.max(44, implicitContentHeight + 16)
            focusRadius: 14
            text: modelData
            Accessible.name: modelData
            Accessible.description: TalkWords.sendsAsAnswer
            onClicked: root.pick(modelData, activeFocus)

            background: Rectangle {
                radius: 14
                color: choice.pressed ? Calm.secondaryFill : Calm.card
                border.width: 1
                border.color: Calm.cardEdge
            }
            contentItem: Row {
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    radius: 14
                    color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.12)
                    Accessible.ignored: true
                    CalmText {
                        anchors.centerIn: parent
                        wrapMode: Text.NoWrap
                        text: String.fromCharCode(65 + choice.index)
                        font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
                        color: Calm.jadeText
                        Accessible.ignored: true
                    }
                }
                CalmText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: choice.availableWidth - 28 - 12
                    text: choice.modelData
                    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                    Accessible.ignored: true
                }
            }
        }
    }
}

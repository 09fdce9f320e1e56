pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The short answers the assistant offered, each a lettered row; a tap sends it.
Column {
    id: root
    objectName: "replyChoices"
    property var choices: []
    signal pick(string choice)

    spacing: 8
    width: Math.min(460, parent ? parent.width : 460)

    Repeater {
        model: root.choices
        delegate: Rectangle {
            id: choice
            required property string modelData
            required property int index
            objectName: "replyChoice" + index
            width: root.width
            height: Math.max(44, line.implicitHeight + 16)
            radius: 14
            color: tap.pressed ? Calm.secondaryFill : Calm.card
            border.width: 1
            border.color: Calm.cardEdge
            Accessible.role: Accessible.Button
            Accessible.name: modelData
            Accessible.description: TalkWords.sendsAsAnswer
            Accessible.onPressAction: root.pick(modelData)

            Row {
                id: line
                x: 12
                anchors.verticalCenter: parent.verticalCenter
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
                    }
                }
                CalmText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: choice.width - 24 - 28 - 12
                    text: choice.modelData
                    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                    Accessible.ignored: true
                }
            }
            TapHandler {
                id: tap
                onTapped: root.pick(choice.modelData)
            }
        }
    }
}

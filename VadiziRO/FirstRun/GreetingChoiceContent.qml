import QtQuick
import VadiziRO

// One choice of the FirstGreetingCard: its letter in a disc, then its words.
Item {
    id: root
    required property int index
    required property string label
    implicitHeight: choiceRow.implicitHeight
    Row {
        id: choiceRow
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 24
        spacing: 12
        Rectangle {
            width: 28
            height: 28
            radius: 14
            color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.12)
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
            CalmText {
                wrapMode: Text.NoWrap
                anchors.centerIn: parent
                text: String.fromCharCode(65 + root.index)
                textFormat: Text.PlainText
                font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.jadeText
            }
        }
        CalmText {
            objectName: "greetingChoiceLabel" + root.index
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            Accessible.ignored: true
        }
    }
}

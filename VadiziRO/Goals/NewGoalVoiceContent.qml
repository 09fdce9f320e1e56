import QtQuick
import VadiziRO

// What the new-goal sheet's voice button shows: a microphone, a stop sign
// while listening, and its words.
Item {
    id: root
    required property bool listening
    required property string label
    implicitHeight: voiceRow.implicitHeight
    Row {
        id: voiceRow
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        CalmIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.listening ? "stop.circle.fill" : "mic.circle.fill"
            color: root.listening ? Calm.alert : Calm.jade
            size: 44 * Calm.textScale
        }
        CalmText {
            wrapMode: Text.NoWrap
            objectName: "newGoalVoiceLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
            color: Calm.ink
        }
    }
}

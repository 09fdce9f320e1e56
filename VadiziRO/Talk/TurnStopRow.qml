import QtQuick
import VadiziRO

// While the assistant runs a turn: Stop, and how many messages wait behind it.
Row {
    id: root
    objectName: "turnStopRow"
    property bool stopping: false
    property bool canTalk: true
    property string queuedNote
    signal stop()

    spacing: 12
    CalmButton {
        objectName: "stopTurn"
        kind: Buttons.Kind.Quiet
        anchors.verticalCenter: parent.verticalCenter
        text: root.stopping ? TalkWords.stopping : TalkWords.stop
        enabled: !root.stopping && root.canTalk
        Accessible.name: root.stopping ? TalkWords.stoppingTheRequest : TalkWords.stopTheRequest
        onClicked: root.stop()
    }
    CalmText {
        objectName: "queuedNote"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.queuedNote.length > 0
        text: root.queuedNote
        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
        color: Calm.slate
    }
}

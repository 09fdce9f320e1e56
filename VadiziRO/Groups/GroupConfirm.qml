import QtQuick
import VadiziRO

// A question before a step that cannot be taken back: a title, a message,
// one destructive action and a way back.
GroupSheet {
    id: confirm
    objectName: "groupConfirm"
    property string message
    property string action
    property string cancelLabel: GroupWords.cancel
    signal confirmed()
    sheetWidth: 420

    CalmText {
        objectName: confirm.objectName + "Title"
        width: parent.width
        text: confirm.title
        font: Calm.heading
        Accessible.role: Accessible.Heading
    }
    CalmText {
        objectName: confirm.objectName + "Message"
        width: parent.width
        text: confirm.message
        font: Calm.subhead
        color: Calm.slate
    }
    CalmButton {
        objectName: confirm.objectName + "Action"
        width: parent.width
        fullWidth: true
        kind: "destructive"
        text: confirm.action
        onClicked: {
            confirm.close()
            confirm.confirmed()
        }
    }
    CalmButton {
        objectName: confirm.objectName + "Cancel"
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "quiet"
        text: confirm.cancelLabel
        onClicked: confirm.close()
    }
}

import QtQuick
import VadiziRO

// The card's line while its draft is sent: the dots and what is happening.
Row {
    objectName: "chiefSending"
    property string text
    spacing: 10
    SendingDots { anchors.verticalCenter: parent.verticalCenter }
    CalmText {
        objectName: "chiefSendingText"
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        font: Calm.subhead
        color: Calm.slate
    }
}

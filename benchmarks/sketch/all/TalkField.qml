import QtQuick
import QtQuick.Controls.Basic

CardSurface {
    property alias placeholder: hint.text
    property bool sending
    width: 640; height: 48
    radius: 24
    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        GoalFace { size: 24 }
        MutedLabel { id: hint; anchors.verticalCenter: parent.verticalCenter }
        SendingDots { visible: parent.parent.sending; anchors.verticalCenter: parent.verticalCenter }
    }
}

import QtQuick
import QtQuick.Controls.Basic

CardSurface {
    property string what: "Sent"
    width: 360; height: 44
    Row {
        anchors.centerIn: parent
        spacing: 10
        UndoCountdown { anchors.verticalCenter: parent.verticalCenter }
        PlainLabel { text: parent.parent.what; anchors.verticalCenter: parent.verticalCenter }
        CalmButton { text: "Undo"; flat: true }
    }
}

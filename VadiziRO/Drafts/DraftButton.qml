import QtQuick
import VadiziRO

// The one button of the approval screens: the theme's button with the
// control's tap key, so the "One moment" card shows over it while the model
// holds a tap on that key back. A steady control can replace the inside later.
CalmButton {
    id: button
    // Verb + "/" + id; empty for controls that are never held back.
    property string tapKey
    property string accessibleName: text
    property string hint
    Accessible.name: accessibleName
    Accessible.description: hint

    Rectangle {
        objectName: button.objectName + "Moment"
        visible: button.tapKey.length > 0 && AppModel.nudge === button.tapKey
        anchors.centerIn: parent
        width: momentText.implicitWidth + 24
        height: momentText.implicitHeight + 12
        radius: height / 2
        color: Calm.opaqueCard
        border.width: 1
        border.color: Calm.cardEdge
        z: 2
        Text {
            id: momentText
            anchors.centerIn: parent
            text: qsTr("One moment")
            textFormat: Text.PlainText
            font: Calm.subheadStrong
            color: Calm.ink
        }
    }
}

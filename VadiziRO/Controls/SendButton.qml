import QtQuick
import VadiziRO

// The round send button beside a message field. A stop of Tab that is never
// turned off: emptied by a send, it keeps the keyboard. A press with nothing
// to send does nothing, and the button shows faded meanwhile.
ActionButton {
    id: button
    property bool canSend: false
    signal send()
    width: 44
    height: 44
    focusRadius: 22
    opacity: canSend ? 1 : 0.4
    onClicked: if (canSend) send()

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: Calm.jade
    }
    CalmIcon {
        anchors.centerIn: parent
        symbol: "arrow.up"
        color: Calm.onFill
        size: 18
    }
}

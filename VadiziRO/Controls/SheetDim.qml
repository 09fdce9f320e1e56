import QtQuick
import VadiziRO

// The veil behind a sheet drawn in the window: it dims the page and keeps
// every press and every turn of the wheel from it, so nothing behind the
// sheet moves while the sheet is up. A press on it says `pressedOutside`.
Rectangle {
    id: dim
    objectName: "sheetDim"
    signal pressedOutside()
    color: Calm.modalDim
    Accessible.ignored: true
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: dim.pressedOutside()
        onWheel: wheel => wheel.accepted = true
    }
}

import QtQuick
import QtQuick.Window
import VadiziRO

Window {
    id: window
    objectName: "mainWindow"
    width: 1100
    height: 720
    minimumWidth: 720
    minimumHeight: 480
    visible: true
    title: AppInfo.title
    color: "#f7f5f0"

    Text {
        objectName: "titleText"
        anchors.centerIn: parent
        text: AppInfo.title
        font.family: "Albert Sans"
        font.pixelSize: 40
        font.weight: Font.DemiBold
        color: "#2a2723"
    }
}

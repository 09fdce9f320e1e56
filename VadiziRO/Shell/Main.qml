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
    color: Calm.ground

    CalmBackground {
        anchors.fill: parent
    }
    CalmText {
        objectName: "titleText"
        anchors.centerIn: parent
        text: AppInfo.title
        font: Calm.display
    }
    AnnouncementRegion {}
    AppMenuBar { width: parent.width }
}

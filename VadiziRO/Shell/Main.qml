import QtQuick
import QtQuick.Window
import VadiziRO

// The main window: its menu bar, and the root gate over the window's background. Closing the
// window closes the lock; coming back to the front asks to open it once.
Window {
    id: window
    objectName: "mainWindow"
    width: 1120
    height: 800
    minimumWidth: 820
    minimumHeight: 580
    visible: true
    title: AppInfo.title
    color: Calm.ground

    onVisibleChanged: if (!visible) AppModel.lockWindow()
    onActiveChanged: if (active) AppModel.requestUnlockPrompt()

    CalmBackground {
        anchors.fill: parent
    }
    AppMenuBar {
        id: menuBar
        width: parent.width
    }
    RootGate {
        anchors.top: menuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    AnnouncementRegion {}
}

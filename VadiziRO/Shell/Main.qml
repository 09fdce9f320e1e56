import QtQuick
import QtQuick.Window
import VadiziRO

// The main window: its menu bar, and the root gate over the window's background. Closing the
// window closes the lock; coming back to the front asks to open it once. A narrow window,
// or a phone's screen, gets the phone layout.
Window {
    id: window
    objectName: "mainWindow"
    width: 1120
    height: 800
    // Narrower than the desktop shell's own minimum, the phone shell takes over.
    minimumWidth: 320
    minimumHeight: Math.min(580, Screen.desktopAvailableHeight > 0 ? Screen.desktopAvailableHeight : 580)
    visible: true
    title: AppInfo.title
    color: Calm.ground
    // The tool tips are the controls' stock ones, made in this window: they
    // take the theme's colours, light or dark, from its palette.
    palette.toolTipBase: Calm.opaqueCard
    palette.toolTipText: Calm.ink
    // Sheets stand below the menu bar, which stays whole over them.
    SheetRoom.top: menuBar.height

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
        compact: ShellNav.compactLayout(window.width, Screen.width, Screen.height)
        anchors.top: menuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    AnnouncementRegion {}
    // Wherever Tab goes, the view it goes into scrolls to show it.
    FocusReveal {}
    WindowFocusRing {}
}

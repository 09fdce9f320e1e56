import QtQuick
import QtQuick.Window
import VadiziRO

// The frameless window the tray item opens its panel in; it closes when it
// loses focus, on Escape, when the program locks (the lock screen comes over
// the window, not under the panel) and whenever one of its controls opened
// the main window.
Window {
    id: window
    objectName: "trayPanelWindow"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: panel.width
    height: panel.height
    color: Calm.ground
    title: AppInfo.title
    visible: false

    TrayPanel {
        id: panel
        focus: true
    }
    WindowFocusRing {}
    Connections {
        target: ShellCommands
        function onPanelDismissRequested() { window.close() }
    }
    Connections {
        target: AppModel
        function onLockedChanged() {
            if (AppModel.locked)
                window.close()
        }
    }
    Shortcut {
        objectName: "panelEscape"
        sequence: "Escape"
        onActivated: window.close()
    }
    onActiveChanged: if (!active && visible) close()
}

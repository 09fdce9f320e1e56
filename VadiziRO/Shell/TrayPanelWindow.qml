import QtQuick
import QtQuick.Window
import VadiziRO

// The frameless window the tray item opens its panel in; it closes when it
// loses focus and whenever one of its controls opened the main window.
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
    Connections {
        target: ShellCommands
        function onPanelDismissRequested() { window.close() }
    }
    onActiveChanged: if (!active && visible) close()
}

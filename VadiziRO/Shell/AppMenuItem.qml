import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// One item of the menu bar's menus in the theme: its title as plain text
// (goal titles are outside text) and, on the right, its Ctrl shortcut.
MenuItem {
    id: item
    objectName: "appMenuItem"
    Accessible.name: text
    // Qt 6.4 gives a menu item no press action: a screen reader's press does
    // what a click does. The menu closes first, giving the keyboard back, so
    // a sheet the action opens keeps that control to return to.
    Accessible.role: Accessible.MenuItem
    Accessible.onPressAction: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Keys.onSpacePressed: press()
    function press() {
        if (!enabled)
            return
        const chosen = action
        if (item.menu)
            item.menu.dismiss()
        if (chosen)
            chosen.trigger(item)
    }
    // Left and Right go along the bar to the next menu's first item (the
    // bar's own keys open it with none lit, which a screen reader reads as
    // a bare "menu").
    Keys.onLeftPressed: event => event.accepted = item.step(-1)
    Keys.onRightPressed: event => event.accepted = item.step(1)
    function step(by: int): bool {
        const title = item.menu ? item.menu.parent as MenuBarItem : null
        const bar = title ? title.menuBar as AppMenuBar : null
        if (!bar)
            return false
        bar.stepFrom(item.menu, by)
        return true
    }
    leftPadding: 14
    rightPadding: 14
    topPadding: 6
    bottomPadding: 6
    indicator: null
    arrow: null
    background: Rectangle {
        implicitHeight: 30
        x: 6
        width: item.width - 12
        radius: 6
        color: item.highlighted && item.enabled ? Calm.secondaryFill : "transparent"
    }
    contentItem: AppMenuItemContent {
        text: item.text
        font: item.font
        available: item.enabled
        shortcut: item.action ? ShellCommands.shortcutText(item.action.shortcut) : ""
    }
}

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
    // what a click does, the item's action and the menu closing after it.
    Accessible.role: Accessible.MenuItem
    Accessible.onPressAction: press()
    function press() {
        if (!enabled)
            return
        if (action)
            action.trigger(item)
        triggered()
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
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: label.implicitWidth + keys.implicitWidth + 32
        implicitHeight: label.implicitHeight
        CalmText {
            wrapMode: Text.NoWrap
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - keys.implicitWidth - 24
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            elide: Text.ElideRight
            color: item.enabled ? Calm.ink : Calm.slate
        }
        CalmText {
            wrapMode: Text.NoWrap
            id: keys
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: item.action ? ShellCommands.shortcutText(item.action.shortcut) : ""
            textFormat: Text.PlainText
            font: item.font
            color: Calm.slate
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// The main window's menu bar, in the theme's colours and font. Every item that shows a place opens the window
// and brings it to the front (ShellCommands); texts and enabling come from the
// model.
MenuBar {
    id: bar
    objectName: "appMenuBar"
    Accessible.name: ShellWords.menuBar
    font: Calm.font(Calm.Regular, Calm.Body, 14, Calm.textScale)
    // In the theme, not the default style: the window's ground with a
    // hairline under it, the titles in ink on a soft fill while open.
    background: Rectangle {
        implicitHeight: 30
        color: Calm.ground
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Calm.divider
        }
    }
    delegate: MenuBarItem {
        id: title
        objectName: "menuBarItem"
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        contentItem: Text {
            text: title.text
            textFormat: Text.PlainText
            font: title.font
            color: Calm.ink
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 6
            color: title.highlighted || title.down ? Calm.secondaryFill : "transparent"
        }
        // A menu closed by Escape with the pointer still on its title leaves
        // the bar thinking it open, and the next click on the title only
        // closes it again: a click that finds its menu closed opens it.
        property bool reopening: false
        onTriggered: {
            if (title.menu && !title.menu.visible && !reopening)
                Later.call(title, title.openIfClosed)
        }
        function openIfClosed() {
            if (!title.menu || title.menu.visible)
                return
            reopening = true
            title.triggered()
            reopening = false
        }
    }

    // The keyboard's way to the menus, as on the other desktops: F10 opens
    // the first with its first item lit; Left and Right then go along the bar.
    Shortcut {
        objectName: "menuBarKey"
        sequence: "F10"
        onActivated: bar.openMenu(0)
    }
    // Opens the menu at `index` the way a click on its title does, so the bar
    // lights that title and knows which menu is open.
    function openMenu(index: int) {
        const title = bar.itemAt(index) as MenuBarItem
        if (!title || !title.menu)
            return
        if (!title.menu.opened)
            title.triggered()
        title.menu.currentIndex = 0
    }
    // From an open menu to the one `step` titles along, round the bar.
    function stepFrom(menu: Menu, step: int) {
        for (let i = 0; i < bar.count; ++i) {
            if (bar.menuAt(i) === menu) {
                bar.openMenu((i + step + bar.count) % bar.count)
                return
            }
        }
    }

    AppMenu {
        objectName: "appMenu"
        title: ShellWords.vezaru
        Action {
            objectName: "settingsAction"
            text: ShellWords.settingsMenu
            shortcut: "Ctrl+,"
            enabled: ShellCommands.canGo
            onTriggered: ShellCommands.openSettings()
        }
        Component { AppMenuSeparator {} }
        Action {
            objectName: "quitAction"
            text: ShellWords.quitVezaru
            shortcut: ShellKeys.Quit
            onTriggered: ShellCommands.quit()
        }
    }
    AppMenu {
        objectName: "editMenu"
        title: ShellWords.edit
        Action {
            objectName: "undoAction"
            text: AppModel.drafts.hasUndoAction ? AppModel.drafts.undoActionTitle : ShellWords.undo
            shortcut: ShellKeys.Undo
            // With no decision to undo, the focused text field undoes its typing.
            onTriggered: {
                if (AppModel.drafts.hasUndoAction)
                    AppModel.drafts.chooseUndo()
                else
                    ShellCommands.editFocused(bar.Window.activeFocusItem, "undo")
            }
        }
        Action {
            objectName: "redoAction"
            text: ShellWords.redo
            shortcut: ShellKeys.Redo
            onTriggered: {
                ShellCommands.editFocused(bar.Window.activeFocusItem, "redo")
            }
        }
    }
    AppMenu {
        objectName: "viewMenu"
        title: ShellWords.view
        Action {
            objectName: "refreshAction"
            text: ShellWords.refresh
            shortcut: "Ctrl+R"
            enabled: ShellCommands.canRefresh
            onTriggered: ShellCommands.refresh()
        }
        Component { AppMenuSeparator {} }
        Action {
            objectName: "biggerTextAction"
            text: ShellWords.biggerText
            shortcut: ShellKeys.ZoomIn
            enabled: AppModel.display.canGrowText
            onTriggered: AppModel.display.biggerText()
        }
        Action {
            objectName: "smallerTextAction"
            text: ShellWords.smallerText
            shortcut: ShellKeys.ZoomOut
            enabled: AppModel.display.canShrinkText
            onTriggered: AppModel.display.smallerText()
        }
        Action {
            objectName: "actualSizeAction"
            text: ShellWords.actualSize
            shortcut: "Ctrl+0"
            enabled: AppModel.display.textScale !== 1.0
            onTriggered: AppModel.display.actualTextSize()
        }
    }
    // A place of the Go menu.
    component GoAction: Action {
        id: goAction
        required property goMenuItem modelData
        text: modelData.title
        shortcut: modelData.key ? "Ctrl+" + modelData.key : ""
        enabled: ShellCommands.canGo
        onTriggered: ShellCommands.go(goAction.modelData.kind, goAction.modelData.id)
    }
    AppMenu {
        id: goMenu
        objectName: "goMenu"
        title: ShellWords.go
        // Room for goal titles beside their keys.
        width: 340 * Calm.textScale
        // The places' actions live while the menu is closed, for their
        // Ctrl keys; their items come with the menu's own.
        Instantiator {
            id: goActions
            model: ShellCommands.goItems
            delegate: GoAction {}
            onObjectAdded: (index, object) => {
                if (goMenu.made)
                    goMenu.insertItem(index, goMenu.itemFor(index))
            }
            onObjectRemoved: (index, object) => {
                for (let i = 0; i < goMenu.count; ++i) {
                    const item = goMenu.itemAt(i) as AppMenuItem
                    if (item && item.action === object) {
                        goMenu.takeItem(i)
                        item.action = null
                        item.destroy()
                        return
                    }
                }
            }
        }
        // Not among the menu's entries: a component there is made as an item of its own.
        readonly property Component goItem: Component {
            AppMenuItem {}
        }
        // The item of the place at `index`, named after it. It is made in the
        // menu's list, an item: the menu itself is none, and an item made
        // under it would stand outside the window's scene.
        function itemFor(index: int): Item {
            const place = ShellCommands.goItems[index]
            return goMenu.goItem.createObject(goMenu.contentItem, {
                action: goActions.objectAt(index),
                objectName: "goItem_" + place.kind + (place.id ? "_" + place.id : "")
            })
        }
        onMaking: {
            for (let i = 0; i < goActions.count; ++i)
                insertItem(i, itemFor(i))
        }
    }
}

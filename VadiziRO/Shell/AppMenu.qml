import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// One menu of the menu bar in the theme: an opaque card with the theme's
// edge, its items in the theme's ink and font. What is declared in it (its
// actions, and its separators as components) becomes items only when it first
// opens, and so does the list that holds them: the window need not make items
// no one has looked at, while the actions, and so their shortcuts, live from
// the start.
Menu {
    id: menu
    objectName: "appMenuPopup"
    default property list<QtObject> entries
    // The items were made (the menu has opened once).
    property bool made: false
    // The items are being made: a menu with items of its own adds them now.
    signal making()
    font: Calm.font(Calm.Regular, Calm.Body, 14, Calm.textScale)
    topPadding: 6
    bottomPadding: 6
    delegate: AppMenuItem {}
    // The style's list, made as the menu first opens (see `made`).
    contentItem: null
    readonly property Component listMaker: Component {
        AppMenuList {}
    }
    // Opened from the keyboard (F10), the menu gives it back as it closes.
    readonly property OpenerReturn openerReturn: OpenerReturn { popup: menu }
    background: Rectangle {
        // Room for a title beside its shortcut at every text size.
        implicitWidth: 240 * Calm.textScale
        radius: 10
        color: Calm.opaqueCard
        border.width: 1
        border.color: Calm.cardEdge
    }
    onAboutToShow: {
        if (made)
            return
        made = true
        // Made in the menu's card, an item that lives with the menu (a menu is no item, and a
        // list made with no parent could be collected); the menu then takes it as its content.
        contentItem = listMaker.createObject(menu.background, { menu: menu })
        for (let i = 0; i < entries.length; ++i) {
            const action = entries[i] as Action
            const maker = entries[i] as Component
            if (action)
                addAction(action)
            else if (maker)
                addItem(maker.createObject(contentItem))
        }
        making()
    }
}

import QtQuick

// Scrolls a view just enough for the control the keyboard moves to to show
// whole, as Tab walks down a page taller than its view. With `flickable`
// set, that view alone, with its own margin and inset; without, every view
// the control lies in, innermost first (the window keeps one such, so that
// no list or sheet lets the keyboard go out of sight).
Item {
    id: reveal
    objectName: "focusReveal"
    property Flickable flickable: null
    // Room kept between the control and the view's edge.
    property real margin: 12
    // What covers the view's foot (a bar laid over it): the control shows above.
    property real bottomInset: 0
    visible: false
    Accessible.ignored: true

    Window.onActiveFocusItemChanged: show(Window.activeFocusItem)

    function show(item) {
        if (!item)
            return
        if (flickable) {
            if (inside(item, flickable))
                scroll(flickable, item, bottomInset)
            return
        }
        let below = item
        for (let at = item.parent; at; at = at.parent) {
            const view = at as Flickable
            if (view && below === view.contentItem)
                scroll(view, item, 0)
            below = at
        }
    }
    function inside(item, view) {
        let at = item
        while (at && at !== view.contentItem)
            at = at.parent
        return at !== null
    }
    function scroll(view, item, inset) {
        const top = item.mapToItem(view.contentItem, 0, 0).y
        let y = view.contentY
        const room = view.height - inset
        if (top + item.height + margin > y + room)
            y = top + item.height + margin - room
        // A control taller than the view shows from its top.
        if (top - margin < y)
            y = top - margin
        const first = view.originY
        y = Math.max(first, Math.min(y, first + view.contentHeight - view.height))
        if (y !== view.contentY)
            view.contentY = y
    }
}

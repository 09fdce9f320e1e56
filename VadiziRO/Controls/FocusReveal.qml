import QtQuick

// Scrolls its Flickable just enough for the control the keyboard moves to
// to show whole, as Tab walks down a page taller than its view. Controls
// outside the Flickable are left alone.
Item {
    id: reveal
    objectName: "focusReveal"
    property Flickable flickable: null
    // Room kept between the control and the view's edge.
    property real margin: 12
    visible: false
    Accessible.ignored: true

    Window.onActiveFocusItemChanged: show(Window.activeFocusItem)

    function show(item) {
        if (!flickable || !item)
            return
        const content = flickable.contentItem
        let at = item
        while (at && at !== content)
            at = at.parent
        if (!at)
            return
        const top = item.mapToItem(content, 0, 0).y
        let y = flickable.contentY
        if (top + item.height + margin > y + flickable.height)
            y = top + item.height + margin - flickable.height
        // A control taller than the view shows from its top.
        if (top - margin < y)
            y = top - margin
        flickable.contentY = Math.max(0, Math.min(y, flickable.contentHeight - flickable.height))
    }
}

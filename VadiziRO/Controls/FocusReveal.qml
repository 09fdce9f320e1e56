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
    // What covers the view's foot (a bar laid over it): the control shows above.
    property real bottomInset: 0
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
        const room = flickable.height - bottomInset
        if (top + item.height + margin > y + room)
            y = top + item.height + margin - room
        // A control taller than the view shows from its top.
        if (top - margin < y)
            y = top - margin
        flickable.contentY = Math.max(0, Math.min(y, flickable.contentHeight - flickable.height))
    }
}

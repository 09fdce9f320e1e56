import QtQuick
import VadiziRO

// The focus ring of every button in its window: one outline, over all the
// window holds (its sheets too), moved to the button the keyboard reached and
// drawn at that button's place and shape. A button carries no ring of its own,
// so a window of many buttons makes one ring, not one a button. Put one in
// every window, at the top level.
FocusRing {
    id: ring
    // The button that wears the ring: the focused item, when it is a button
    // and the focus came by the keyboard.
    readonly property ActionButton wearer: {
        const control = Window.activeFocusItem as ActionButton
        return control !== null && control.visualFocus ? control : null
    }
    // Where the ring stands: the wearer, or the button it left while it fades.
    property ActionButton at: null

    target: at
    shown: wearer !== null
    cornerRadius: at ? at.focusRadius : 8
    parent: Window.contentItem
    // Over the window's overlay, which holds its sheets and menus.
    z: 1000002
    visible: opacity > 0 && at !== null && at.visible
    onWearerChanged: {
        if (wearer)
            at = wearer
        place()
    }
    onParentChanged: place()

    function place() {
        if (!at || !parent)
            return
        const box = at.mapToItem(parent, 0, 0, at.width, at.height)
        x = box.x - gap
        y = box.y - gap
        width = box.width + 2 * gap
        height = box.height + 2 * gap
    }

    // The button moves with its page (a scroll, a sheet sliding in): the ring
    // follows it before every frame while it shows.
    Connections {
        target: ring.visible ? ring.Window.window : null
        function onAfterAnimating() { ring.place() }
    }
}

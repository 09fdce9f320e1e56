import QtQuick
import VadiziRO

// The focus ring of every button in its window: one outline, over all the
// window holds (its sheets too), moved to the button the keyboard reached and
// drawn at that button's place and shape. A button carries no ring of its own,
// so a window of many buttons makes one ring, not one a button. Put one in
// every window, at the top level.
//
// The ring draws only where its button can be seen: this item is the room
// left by every view above the button that clips what it holds, so a button
// scrolled under a view's edge takes its ring with it, as a ring of its own
// would.
Item {
    id: room
    parent: Window.contentItem
    // Over the window's overlay, which holds its sheets and menus.
    z: 1000002
    clip: true
    visible: (ring.shown || ring.opacity > 0) && ring.at !== null && ring.at.visible
    onParentChanged: place()

    function place() {
        const button = ring.at
        if (!button || !parent)
            return
        let left = 0
        let top = 0
        let right = parent.width
        let bottom = parent.height
        for (let up = button.parent; up && up !== parent; up = up.parent) {
            if (!up.clip)
                continue
            const seen = up.mapToItem(parent, 0, 0, up.width, up.height)
            left = Math.max(left, seen.x)
            top = Math.max(top, seen.y)
            right = Math.min(right, seen.x + seen.width)
            bottom = Math.min(bottom, seen.y + seen.height)
        }
        x = left
        y = top
        width = Math.max(0, right - left)
        height = Math.max(0, bottom - top)
        const box = button.mapToItem(room, 0, 0, button.width, button.height)
        ring.x = box.x - ring.gap
        ring.y = box.y - ring.gap
        ring.width = box.width + 2 * ring.gap
        ring.height = box.height + 2 * ring.gap
    }

    FocusRing {
        id: ring
        // The button that wears the ring: the focused item, when it is a button
        // and the focus came by the keyboard.
        readonly property ActionButton wearer: {
            const control = room.Window.activeFocusItem as ActionButton
            return control !== null && control.visualFocus ? control : null
        }
        // Where the ring stands: the wearer, or the button it left while it fades.
        property ActionButton at: null

        target: at
        shown: wearer !== null
        cornerRadius: at ? at.focusRadius : 8
        visible: true
        onWearerChanged: {
            if (wearer)
                at = wearer
            room.place()
        }
    }

    // The button moves with its page (a scroll, a sheet sliding in): the ring
    // follows it before every frame while it shows.
    Connections {
        target: room.visible ? room.Window.window : null
        function onAfterAnimating() { room.place() }
    }
}

import QtQuick

// Keeps Tab inside a sheet drawn in the window (not a popup) while it is up:
// Tab past its last control comes round to its first, Backtab past its first
// to its last. When the control that had the keyboard goes away (a card that
// left its list), the sheet's first control takes it, not the window behind.
// Other focus moves are left alone.
Item {
    id: hold
    objectName: "keyboardHold"
    property Item scope: parent
    property bool active: scope !== null && scope.visible
    property Item inside: null
    // The focus was inside the sheet when it last moved.
    property bool held: false
    property bool moving: false
    visible: false
    Accessible.ignored: true

    Window.onActiveFocusItemChanged: keep()
    // A hidden control keeps the keyboard in Qt Quick, and Tab from it leaves the sheet.
    Connections {
        target: hold.inside
        function onVisibleChanged() {
            if (hold.active && hold.inside && !hold.inside.visible)
                hold.keep()
        }
    }

    function holds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === hold.scope)
                return true
        }
        return false
    }
    // The first (or last) control of the sheet in the focus chain.
    function edge(first) {
        let item = scope.nextItemInFocusChain(true)
        if (!holds(item))
            return null
        if (first)
            return item
        for (let steps = 0; steps < 500; ++steps) {
            const next = item.nextItemInFocusChain(true)
            if (!holds(next) || next === item)
                return item
            item = next
        }
        return item
    }
    // The keyboard on the scope's first control, the scope itself when it has
    // none: Tab from an item outside the tab chain leaves for what lies under it.
    function focusFirst(reason) {
        const first = edge(true)
        if (first)
            first.forceActiveFocus(reason)
        else
            scope.forceActiveFocus(reason)
    }
    function keep() {
        const focused = Window.activeFocusItem
        if (moving || !active)
            return
        if (focused && holds(focused) && focused.visible) {
            inside = focused
            held = true
            return
        }
        const from = inside
        const had = held
        inside = null
        held = false
        if (!had)
            return
        // The focused control was destroyed, taken out of the sheet or hidden.
        if (!from || !holds(from) || !from.visible) {
            moving = true
            focusFirst(Qt.OtherFocusReason)
            moving = false
            return
        }
        if (!focused)
            return
        let target = null
        let reason = Qt.TabFocusReason
        if (from.nextItemInFocusChain(true) === focused) {
            target = edge(true)
        } else if (from.nextItemInFocusChain(false) === focused) {
            target = edge(false)
            reason = Qt.BacktabFocusReason
        }
        if (!target)
            return
        moving = true
        target.forceActiveFocus(reason)
        moving = false
    }
}

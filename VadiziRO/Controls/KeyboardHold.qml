import QtQuick

// Keeps Tab inside a sheet drawn in the window (not a popup) while it is up:
// Tab past its last control comes round to its first, Backtab past its first
// to its last. Other focus moves are left alone.
Item {
    id: hold
    objectName: "keyboardHold"
    property Item scope: parent
    property bool active: scope !== null && scope.visible
    property Item inside: null
    property bool moving: false
    visible: false
    Accessible.ignored: true

    Window.onActiveFocusItemChanged: keep()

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
        if (moving || !active || !focused)
            return
        if (holds(focused)) {
            inside = focused
            return
        }
        const from = inside
        inside = null
        if (!from || !holds(from))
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

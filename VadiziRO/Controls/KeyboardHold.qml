import QtQuick

// Keeps Tab inside a sheet drawn in the window (not a popup) while it is up:
// Tab past its last control comes round to its first, Backtab past its first
// to its last. A control of the sheet that had the keyboard and is hidden
// or turned off (a step of the sheet that gives way to the next) hands it to
// the sheet's first control, not to the window behind. Other focus moves are left alone.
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
    // Whether `item` holds the sheet.
    function encloses(item) {
        for (let at = scope.parent; at; at = at.parent) {
            if (at === item)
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
        if (focused && holds(focused)) {
            inside = focused
            return
        }
        const from = inside
        inside = null
        let target = null
        let reason = Qt.TabFocusReason
        // The control was hidden or turned off (its step of the sheet gave
        // way to the next) and the keyboard fell back to what holds the
        // sheet: no one chose to leave it. A sheet on its way out is hidden,
        // or taken out of the window, and is left alone.
        if (from && (!from.visible || !from.enabled) && scope.parent && (!focused || encloses(focused))) {
            target = edge(true)
            reason = Qt.OtherFocusReason
        } else if (!holds(from)) {
            return
        } else if (from.nextItemInFocusChain(true) === focused) {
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

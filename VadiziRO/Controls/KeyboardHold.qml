import QtQuick

// Keeps Tab inside a sheet drawn in the window (not a popup) while it is up:
// Tab past its last control comes round to its first, Backtab past its first
// to its last. When the control that had the keyboard goes away (a card that
// left its list), or is hidden or turned off (a step of the sheet that gives
// way to the next), the sheet's first control takes it, not the window
// behind. Other focus moves are left alone.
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
    // A hidden control keeps the keyboard in Qt Quick (a turned-off one
    // gives it up), and Tab from it leaves the sheet.
    Connections {
        target: hold.inside
        function onVisibleChanged() { hold.keep() }
    }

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
        const focused = hold.Window.activeFocusItem
        // A sheet on its way out is hidden, or taken out of the window, and is left alone.
        if (moving || !active || !scope || !scope.visible || !scope.parent)
            return
        if (focused && holds(focused) && focused.visible && focused.enabled) {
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
        // The control went, was hidden or turned off, and the keyboard stayed
        // on it or fell back to what holds the sheet: no one chose to leave it.
        if (!from || !holds(from) || !from.visible || !from.enabled) {
            if (!focused || holds(focused) || encloses(focused)) {
                moving = true
                focusFirst(Qt.OtherFocusReason)
                moving = false
            }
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

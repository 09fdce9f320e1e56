import QtQuick
import QtQuick.Templates as T

// Keeps the keyboard inside a sheet drawn in the window (not a popup) while
// it is up: the sheet takes the focus when it shows, Tab past its last
// control comes round to its first (and back), and a control behind that
// takes the focus gets none. A popup over the sheet may take it.
Item {
    id: hold
    objectName: "keyboardHold"
    property Item scope: parent
    property bool active: scope !== null && scope.visible
    readonly property Item overlay: T.Overlay.overlay
    property Item inside: null
    visible: false
    Accessible.ignored: true

    onActiveChanged: Qt.callLater(hold.take)
    Component.onCompleted: Qt.callLater(hold.take)
    Window.onActiveFocusItemChanged: keep()

    function holds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === hold.scope)
                return true
        }
        return false
    }
    function overPopup(item) {
        for (let at = item; at; at = at.parent) {
            if (at === hold.overlay)
                return true
        }
        return false
    }
    function take() {
        if (!active || holds(Window.activeFocusItem))
            return
        const first = edge(true)
        if (first)
            first.forceActiveFocus(Qt.OtherFocusReason)
        else
            scope.forceActiveFocus(Qt.OtherFocusReason)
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
    function keep() {
        const focused = Window.activeFocusItem
        if (!active || !focused)
            return
        if (holds(focused)) {
            inside = focused
            return
        }
        if (overPopup(focused))
            return
        const from = inside
        let target = null
        let reason = Qt.TabFocusReason
        if (from && from.nextItemInFocusChain(true) === focused) {
            target = edge(true)
        } else if (from && from.nextItemInFocusChain(false) === focused) {
            target = edge(false)
            reason = Qt.BacktabFocusReason
        } else {
            target = from && from.visible && holds(from) ? from : edge(true)
            reason = Qt.OtherFocusReason
        }
        if (target)
            target.forceActiveFocus(reason)
        else
            scope.forceActiveFocus(Qt.OtherFocusReason)
    }
}

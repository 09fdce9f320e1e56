import QtQuick

// The plain-text editor of every field that takes words over several lines.
// Tab moves on, as in every other field: the words hold no tabs, and a
// field that keeps Tab would trap the keyboard.
TextEdit {
    id: edit
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    activeFocusOnTab: true
    Accessible.role: Accessible.EditableText
    Keys.onTabPressed: event => edit.moveFocus(event, true)
    Keys.onBacktabPressed: event => edit.moveFocus(event, false)

    function moveFocus(event: KeyEvent, forward: bool) {
        event.accepted = true
        const next = edit.nextItemInFocusChain(forward)
        if (next && next !== edit)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
}

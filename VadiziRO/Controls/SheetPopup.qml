import QtQuick
import QtQuick.Templates as T
import VadiziRO

// The popup every sheet builds on: modal over the window, dimmed behind,
// read out as a dialog named after its title (the sheet's content item
// carries that role and `accessibleName`: a popup itself cannot). It takes the keyboard focus
// when it opens and keeps it: Tab stays inside, and a field behind that asks
// for the focus while the sheet is up gives it back. Escape closes it unless
// the sheet says otherwise; as it closes, what opened it takes the keyboard
// back. It stands in the window's part below what the window keeps at its
// top (its menu bar, `SheetRoom`): `room` is the height it may take there,
// and it is centred there by `standingHeight` (its own height unless the
// sheet says otherwise); it stays where it is when a toast comes or goes.
T.Popup {
    id: sheet
    objectName: "sheetPopup"
    property string title
    property string accessibleName: title

    parent: T.Overlay.overlay
    // Templates give a popup no size of its own: its content's, padded, unless the sheet sets one.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    // The band at the top of the window it shows in that no sheet covers.
    readonly property real kept: parent && parent.Window.window ? parent.Window.window.SheetRoom.top : 0
    readonly property real area: parent ? parent.height - kept : 0
    readonly property real room: area - 40
    property real standingHeight: height
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? kept + Math.round(Math.max(20, (area - standingHeight) / 2)) : 0
    T.Overlay.modal: Rectangle {
        color: Calm.modalDim
    }

    // Watches the window's focus from inside the sheet's content (a popup
    // itself has no window to ask).
    component FocusWatch: Item {
        signal moved()
        visible: false
        Accessible.ignored: true
        function focused(): Item { return Window.activeFocusItem }
        Window.onActiveFocusItemChanged: moved()
    }
    property FocusWatch focusWatch: null
    // Kept out of the popup's content: a child here would make the popup a
    // content item of its own before a sheet's (deferred) one is made, and
    // what the sheet holds would go into that one instead.
    readonly property Component watchMaker: Component {
        FocusWatch {}
    }
    readonly property OpenerReturn openerReturn: OpenerReturn { popup: sheet }
    onOpened: {
        if (!focusWatch && contentItem) {
            focusWatch = watchMaker.createObject(contentItem)
            focusWatch.moved.connect(sheet.holdFocus)
        }
        holdFocus()
    }
    // Focus may go to another popup over this one (a menu, a confirmation),
    // never to the window underneath.
    function holdFocus() {
        if (!sheet.opened || !sheet.modal || !focusWatch)
            return
        const now = focusWatch.focused()
        if (!now)
            return
        for (let item = now; item; item = item.parent) {
            if (item === sheet.parent)
                return
        }
        sheet.forceActiveFocus(Qt.OtherFocusReason)
    }
}

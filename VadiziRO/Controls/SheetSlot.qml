import QtQuick

// Where a sheet drawn in the window (not a popup) is loaded while `shown`.
// What had the keyboard before it came takes it back when it goes: the sheet
// takes the keyboard as it is made, and gone it would leave it on no control.
Loader {
    id: slot
    property bool shown: false
    active: false
    readonly property OpenerReturn opening: OpenerReturn {}

    onShownChanged: follow()
    Component.onCompleted: follow()
    function follow() {
        if (shown === active)
            return
        if (shown) {
            opening.keep(slot.Window.activeFocusItem)
            active = true
        } else {
            active = false
            opening.giveBack()
        }
    }
}

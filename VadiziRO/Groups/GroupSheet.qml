import QtQuick
import QtQuick.Templates as T
import VadiziRO

// A small sheet over the whole window: dimmed behind, a card of a fixed
// width with its content in a column. `dismissable` false leaves only the
// sheet's own buttons as a way out.
SheetPopup {
    id: sheet
    objectName: "groupSheet"
    property real sheetWidth: 420
    property bool dismissable: true

    closePolicy: dismissable ? T.Popup.CloseOnEscape : T.Popup.NoAutoClose
    width: parent ? Math.min(parent.width - 40, sheetWidth) : sheetWidth
    padding: 20
    implicitHeight: implicitContentHeight + 40

    background: DialogSurface {}
    // Made in place (Qt 6.4): handed over from a property instead, the popup's
    // content took clicks differently. What the sheet holds goes into the
    // column as the popup's own content, so nothing outside names it.
    contentItem: Column {
        spacing: 14
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.accessibleName
    }
}

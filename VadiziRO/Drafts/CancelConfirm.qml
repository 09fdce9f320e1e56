import QtQuick
import QtQuick.Templates as T
import VadiziRO

// "Cancel this draft? Nothing will be sent.": "Cancel draft" starts the
// cancel; "Keep it", Escape or a tap outside leave the draft as it was. A
// dialog of its own over the dimmed window: its surface is opaque, so the
// card's words never show through the question.
SheetPopup {
    id: dialog
    objectName: "cancelConfirm"
    signal confirmed()
    accessibleName: DraftsWords.cancelThisDraft
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width - 40 : 360, 360)
    padding: 20
    background: DialogSurface {}
    contentItem: Column {
        spacing: 14
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.accessibleName
        CalmText {
            objectName: "cancelConfirmTitle"
            width: parent.width
            text: DraftsWords.cancelThisDraft
            font: Calm.bodyStrong
            horizontalAlignment: Text.AlignHCenter
        }
        DraftButton {
            objectName: "confirmCancelButton"
            kind: Buttons.Kind.Destructive
            fullWidth: true
            width: parent.width
            text: DraftsWords.cancelDraft
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
        }
        DraftButton {
            objectName: "keepItButton"
            kind: Buttons.Kind.Secondary
            fullWidth: true
            width: parent.width
            text: DraftsWords.keepIt
            onClicked: dialog.close()
        }
    }
}

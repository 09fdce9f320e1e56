import QtQuick
import VadiziRO

// A question before a step that cannot be taken back: a title, a message,
// one destructive action and a way back.
GroupSheet {
    id: confirm
    objectName: "groupConfirm"
    property string message
    property string action
    property string cancelLabel: GroupWords.cancel
    signal confirmed()
    sheetWidth: 420

    ConfirmQuestion {
        name: confirm.objectName
        title: confirm.title
        message: confirm.message
        action: confirm.action
        cancelLabel: confirm.cancelLabel
        onConfirmed: {
            confirm.close()
            confirm.confirmed()
        }
        onCancelled: confirm.close()
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Why a message is reported: one button per reason and "Cancel". Picking a
// reason tells `send(reason)`; the caller closes the sheet.
GroupSheet {
    id: sheet
    objectName: "reportSheet"
    signal send(string reason)
    sheetWidth: 420
    title: GroupWords.reportMessage

    CalmText {
        objectName: "reportTitle"
        width: parent.width
        text: GroupWords.reportMessage
        font: Calm.title
        Accessible.role: Accessible.Heading
    }
    CalmText {
        objectName: "reportPrompt"
        width: parent.width
        text: GroupWords.reportPrompt
        color: Calm.slate
    }
    Repeater {
        model: GroupWords.reportReasons
        delegate: CalmButton {
            required property reportReasonChoice modelData
            objectName: "reportReason_" + modelData.reason
            width: sheet.availableWidth
            fullWidth: true
            kind: Buttons.Kind.Secondary
            text: modelData.label
            onClicked: sheet.send(modelData.reason)
        }
    }
    CalmButton {
        objectName: "reportCancel"
        kind: Buttons.Kind.Quiet
        text: GroupWords.cancel
        onClicked: sheet.close()
    }
}

import QtQuick
import VadiziRO

// "Edit the draft": the subject and text of a waiting draft, then approve at
// once, save and decide later, or tell the assistant what to change instead.
// The save goes through AppModel.drafts; the sheet closes only when it says so.
DraftSheet {
    id: sheet
    objectName: "draftEditor"
    title: DraftsWords.editTheDraft
    property string pid
    // The card whose draft this edits; it keeps the editor's setup.
    required property DraftCardData card
    property bool saving: false
    property string error
    readonly property bool stale: AppModel.drafts.editorStale(pid, subjectField.text, messageField.text)
    readonly property bool blank: messageField.text.trim().length === 0

    onAboutToShow: {
        card.takeForEditing()
        subjectField.text = card.editor.subject
        messageField.text = card.editor.text
        error = ""
        saving = false
    }
    Connections {
        target: AppModel.drafts
        function onSaveEnded(id, close, note) {
            if (id !== sheet.pid)
                return
            sheet.saving = false
            if (close)
                sheet.close()
            else
                sheet.error = note
        }
    }
    function save(approving) {
        saving = true
        error = ""
        AppModel.drafts.saveDraft(pid, subjectField.text, messageField.text, approving)
    }

    DraftSheetColumn {
        scrollName: sheet.accessibleName
        id: scroll
        height: parent.height - divider.height - buttons.height
        CalmText {
            wrapMode: Text.NoWrap
            objectName: "editorKind"
            text: sheet.card.editor.kindLabel
            font: Calm.eyebrow
            color: Calm.jadeText
        }
        CalmText {
            objectName: "editorTo"
            visible: text.length > 0
            width: parent.width
            text: sheet.card.editor.toLine
            font: Calm.subheadStrong
        }
        DraftField {
            id: subjectField
            objectName: "subjectField"
            visible: sheet.card.editor.hasSubject
            label: DraftsWords.subject
            placeholder: DraftsWords.subject
        }
        DraftField {
            id: messageField
            objectName: "messageField"
            label: DraftsWords.message
            minimumHeight: 220
            rightToLeft: AppModel.drafts.isRightToLeft(text)
        }
        CalmText {
            objectName: "editorStaleWarning"
            visible: sheet.stale
            width: parent.width
            text: DraftsWords.stillSaysToday
            font: Calm.subhead
            color: Calm.alert
        }
        StatusLine {
            objectName: "editorError"
            // A failed save's sentence sits below the message: bring it into view.
            onVisibleChanged: if (visible) scroll.showEnd()
            width: parent.width
            kind: StatusLine.Problem
            text: sheet.error
        }
    }
    Rectangle {
        id: divider
        y: scroll.height
        width: parent.width
        height: 1
        color: Calm.divider
    }
    Column {
        id: buttons
        y: divider.y + 1
        x: 20
        width: parent.width - 40
        spacing: 10
        topPadding: 12
        bottomPadding: 16
        DraftButton {
            objectName: "editorApproveButton"
            kind: Buttons.Kind.Primary
            fullWidth: true
            width: parent.width
            enabled: !sheet.saving && !sheet.stale && !sheet.blank
            text: sheet.saving ? "" : sheet.card.editor.approveLabel
            accessibleName: sheet.saving ? DraftsWords.saving : text
            onClicked: sheet.save(true)
            DraftSpinner {
                visible: sheet.saving
                anchors.centerIn: parent
                colour: Calm.onFill
            }
        }
        DraftButton {
            objectName: "editorLaterButton"
            kind: Buttons.Kind.Secondary
            fullWidth: true
            width: parent.width
            enabled: !sheet.saving
            text: DraftsWords.saveAndDecideLater
            onClicked: sheet.save(false)
        }
        DraftButton {
            objectName: "explainButton"
            kind: Buttons.Kind.Quiet
            anchors.horizontalCenter: parent.horizontalCenter
            text: sheet.card.editor.explainLabel
            onClicked: {
                sheet.close()
                AppModel.drafts.explainInstead(sheet.pid)
            }
        }
    }
}

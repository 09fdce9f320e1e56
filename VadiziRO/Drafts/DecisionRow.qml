import QtQuick
import VadiziRO

// Approve, Edit, Later and Cancel draft under a waiting draft: Approve and
// Edit on the first line, Later and Cancel draft at the two ends of the
// second; one column of full-width buttons at accessibility text sizes.
Column {
    id: row
    required property draftFacts facts
    readonly property string pid: facts.draftId
    readonly property string title: facts.title
    readonly property bool stacked: Calm.accessibilitySize
    signal approve()
    signal edit()
    signal later()
    signal cancel()
    width: parent ? parent.width : 300
    spacing: 6
    topPadding: 4

    Item {
        width: row.width
        height: row.stacked ? approveButton.height + 6 + editButton.height
                            : Math.max(approveButton.height, editButton.height)
        SteadyButton {
            id: approveButton
            objectName: "approveButton"
            kind: Buttons.Kind.Primary
            fullWidth: true
            width: row.stacked ? row.width : row.width - editButton.width - 8
            text: row.facts.approveLabel
            accessibleName: text + ": " + row.title
            verb: "approve"
            tapKey: "approve/" + row.pid
            onClicked: row.approve()
        }
        SteadyButton {
            id: editButton
            objectName: "editButton"
            x: row.stacked ? 0 : row.width - width
            y: row.stacked ? approveButton.height + 6 : 0
            kind: Buttons.Kind.Secondary
            width: row.stacked ? row.width : implicitWidth
            text: DraftsWords.edit
            accessibleName: text + ": " + row.title
            verb: "edit"
            tapKey: "edit/" + row.pid
            onClicked: row.edit()
        }
    }
    Item {
        width: row.width
        height: row.stacked ? laterButton.height + 6 + cancelButton.height : Math.max(laterButton.height, cancelButton.height)
        SteadyButton {
            id: laterButton
            objectName: "laterButton"
            kind: Buttons.Kind.Tertiary
            width: row.stacked ? row.width : implicitWidth
            text: DraftsWords.later
            accessibleName: text + ": " + row.title
            hint: DraftsWords.laterHint
            verb: "later"
            tapKey: "later/" + row.pid
            onClicked: row.later()
        }
        SteadyButton {
            id: cancelButton
            objectName: "cancelButton"
            x: row.stacked ? 0 : row.width - width
            y: row.stacked ? laterButton.height + 6 : 0
            kind: Buttons.Kind.Tertiary
            width: row.stacked ? row.width : implicitWidth
            text: DraftsWords.cancelDraft
            accessibleName: text + ": " + row.title
            verb: "cancel"
            tapKey: "cancel/" + row.pid
            onClicked: row.cancel()
        }
    }
}

import QtQuick
import VadiziRO

// In place of the decision row for a draft that says "today" but was written
// on an earlier day: the warning naming that day, then Rewrite and Cancel
// draft, and Later on a line of its own. No Approve.
Column {
    id: row
    required property draftFacts facts
    readonly property string pid: facts.draftId
    readonly property string title: facts.title
    readonly property bool stacked: Calm.accessibilitySize
    signal rewrite()
    signal later()
    signal cancel()
    width: parent ? parent.width : 300
    spacing: 10

    Rectangle {
        objectName: "staleWarning"
        width: row.width
        height: warning.implicitHeight + 24
        radius: 14
        color: Calm.secondaryFill
        CalmText {
            id: warning
            objectName: "staleWarningText"
            x: 12
            y: 12
            width: parent.width - 24
            text: row.facts.staleWarning
            font: Calm.subhead
        }
    }
    Item {
        width: row.width
        height: row.stacked ? rewriteButton.height + laterButton.height + cancelButton.height + 12
                            : rewriteButton.height + 6 + laterButton.height
        SteadyButton {
            id: rewriteButton
            objectName: "rewriteButton"
            kind: Buttons.Kind.Primary
            fullWidth: true
            width: row.stacked ? row.width : row.width - cancelButton.width - 8
            text: DraftsWords.rewrite
            accessibleName: text + ": " + row.title
            verb: "edit"
            tapKey: "edit/" + row.pid
            onClicked: row.rewrite()
        }
        SteadyButton {
            id: laterButton
            objectName: "staleLaterButton"
            y: rewriteButton.height + 6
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
            objectName: "staleCancelButton"
            x: row.stacked ? 0 : row.width - width
            y: row.stacked ? rewriteButton.height + laterButton.height + 12 : 0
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

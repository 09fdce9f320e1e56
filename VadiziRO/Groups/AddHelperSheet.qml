import QtQuick
import VadiziRO

// Adding a helper to the group: the picker, a refusal in place (with "Use it
// anyway" after a name clash), Cancel and "Add a helper". The area sends the
// name the picker shows.
HelperSheet {
    id: sheet
    objectName: "addHelperSheet"
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    readonly property GroupHelperDraftBase draft: area.helperDraft
    preferredWidth: 520
    preferredHeight: 600
    held: draft.busy
    accessibleName: HelperWords.addHelper

    // Each showing starts from a fresh draft.
    onAboutToShow: draft.start()
    Connections {
        target: sheet.draft
        function onAdded() { sheet.close() }
    }

    Column {
        id: column
        width: parent.width
        spacing: 18
        Column {
            width: parent.width
            spacing: 6
            CalmText {
                objectName: "addHelperTitle"
                text: HelperWords.addHelper
                wrapMode: Text.NoWrap
                font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmText {
                width: parent.width
                text: HelperWords.addHelperIntro
                font: Calm.subhead
                color: Calm.slate
            }
        }
        GroupHelperPicker {
            width: parent.width
            draft: sheet.draft
            onSubmitted: if (add.enabled) sheet.area.addHelper(sheet.draft, false)
        }
        StatusLine {
            objectName: "addHelperProblem"
            width: parent.width
            kind: StatusLine.Problem
            problemPrefix: HelperWords.problem
            text: sheet.draft.problem
        }
        CalmButton {
            objectName: "addHelperUseAnyway"
            visible: sheet.draft.problem.length > 0 && sheet.draft.clash
            enabled: !sheet.draft.busy
            kind: Buttons.Kind.Secondary
            text: HelperWords.useAnyway
            onClicked: sheet.area.addHelper(sheet.draft, true)
        }
        Item {
            width: parent.width
            height: Math.max(cancel.implicitHeight, add.implicitHeight)
            Row {
                anchors.right: parent.right
                spacing: 8
                CalmButton {
                    id: cancel
                    objectName: "addHelperCancel"
                    kind: Buttons.Kind.Quiet
                    enabled: !sheet.draft.busy
                    text: HelperWords.cancel
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: sheet.close()
                }
                BusyButton {
                    id: add
                    objectName: "addHelperAdd"
                    kind: Buttons.Kind.Primary
                    enabled: !sheet.draft.busy && sheet.draft.nameOk
                    busy: sheet.draft.busy
                    title: HelperWords.addHelper
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: sheet.area.addHelper(sheet.draft, false)
                }
            }
        }
    }
}

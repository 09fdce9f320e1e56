pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Deleting the account over AppModel.account.deletion: what goes, an e-mailed
// code, the typed confirmation word, then the outcome. Closing it drops the
// flow. Over the account it is a dialog of its own: it takes the keyboard as
// it comes and keeps Tab in it, Escape closes it alone, and as it goes what
// opened it takes the keyboard back. Its warning, the code sent and a
// refusal are read out as they show.
Item {
    id: sheet
    objectName: "deleteAccountSheet"
    readonly property AccountDeletionModel flow: AppModel.account.deletion
    readonly property int step: flow ? flow.step : AccountDeletionModel.Explain
    signal leave()
    // The account page it belongs to: the sheet stands over the whole window
    // that page is in (in the account sheet too), so nothing of what lies
    // below shows beside it; it shows only while that page does.
    property Item accountPage: null
    parent: accountPage && accountPage.Window.window ? accountPage.Window.window.contentItem : accountPage
    anchors.fill: parent
    visible: flow !== null && (!accountPage || accountPage.visible)
    z: 20

    function close() { AppModel.account.endDeletion() }
    function sentLine(): string {
        return !flow || flow.sentTo.length === 0 ? AccountWords.weEmailedYouACode
               : AccountWords.weEmailedACodeTo.arg(flow.sentTo)
    }

    OpenerReturn { id: opening }
    onVisibleChanged: {
        if (visible) {
            opening.keep(Window.activeFocusItem)
            hold.focusFirst(Qt.PopupFocusReason)
            Announcer.announce(flow.warning)
        } else {
            opening.giveBack()
        }
    }
    // The account going with a deletion under way (signed out meanwhile)
    // drops it: the next account opens without it.
    Component.onDestruction: if (flow) AppModel.account.endDeletion()
    Keys.onEscapePressed: event => {
        event.accepted = true
        if (sheet.step !== AccountDeletionModel.Deleting)
            sheet.close()
    }
    KeyboardHold {
        id: hold
        scope: panel
    }
    Connections {
        target: sheet.flow
        function onStepChanged() {
            if (sheet.step === AccountDeletionModel.EnterCode)
                Announcer.announce(sheet.sentLine())
            else if (sheet.step === AccountDeletionModel.Done)
                Announcer.announce(sheet.flow.deleted ? sheet.flow.doneTitle : AccountWords.weAreOnIt)
        }
        function onProblemChanged() {
            if (sheet.flow.hasProblem)
                Announcer.announce(sheet.flow.problem)
        }
    }

    SheetDim {
        anchors.fill: parent
    }
    Item {
        id: panel
        objectName: "deleteAccountPanel"
        width: Math.min(600, sheet.width - 40)
        height: Math.min(720, sheet.height - 40)
        anchors.centerIn: parent
        clip: true
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.flow ? sheet.flow.title : ""
        SheetSurface { anchors.fill: parent }
        // The title bar: "Cancel" (not in the done step) and the title.
        Item {
            id: bar
            width: parent.width
            height: 52
            CalmButton {
                objectName: "deleteCancel"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.step !== AccountDeletionModel.Done
                enabled: sheet.step !== AccountDeletionModel.Deleting
                kind: Buttons.Kind.Quiet
                text: AccountWords.cancel
                onClicked: sheet.close()
            }
            CalmText {
                anchors.centerIn: parent
                text: sheet.flow ? sheet.flow.title : ""
                font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
        }
        Flickable {
            id: scroller
            y: bar.height
            width: parent.width
            height: parent.height - bar.height
            contentHeight: content.implicitHeight + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: content
                x: 20
                y: 20
                width: scroller.width - 40
                spacing: 18

                // ---- explain and sending the code
                Column {
                    width: parent.width
                    spacing: 18
                    visible: sheet.step === AccountDeletionModel.Explain || sheet.step === AccountDeletionModel.SendingCode
                    CalmText {
                        objectName: "deleteWarning"
                        width: parent.width
                        text: sheet.flow ? sheet.flow.warning : ""
                        font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
                    }
                    AccountCard {
                        Repeater {
                            model: sheet.flow ? sheet.flow.whatGoes : []
                            Row {
                                id: goneRow
                                required property string modelData
                                width: parent.width
                                spacing: 10
                                CalmIcon { symbol: "minus.circle"; color: Calm.alert; y: 2 }
                                CalmText {
                                    width: parent.width - 27
                                    text: goneRow.modelData
                                    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                                }
                            }
                        }
                    }
                    CalmText {
                        width: parent.width
                        text: sheet.flow ? sheet.flow.codeNote : ""
                        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                        color: Calm.slate
                    }
                    CalmButton {
                        objectName: "deleteSendCode"
                        width: parent.width
                        fullWidth: true
                        kind: Buttons.Kind.Secondary
                        text: sheet.step === AccountDeletionModel.SendingCode ? "" : AccountWords.emailMeACode
                        enabled: sheet.step !== AccountDeletionModel.SendingCode
                        Accessible.name: AccountWords.emailMeACode
                        onClicked: sheet.flow.startSendCode()
                        SpinnerRing {
                            anchors.centerIn: parent
                            visible: sheet.step === AccountDeletionModel.SendingCode
                        }
                    }
                }

                // ---- entering the code and the word
                Column {
                    width: parent.width
                    spacing: 14
                    visible: sheet.step === AccountDeletionModel.EnterCode
                    CalmText {
                        objectName: "deleteSentTo"
                        width: parent.width
                        text: sheet.flow ? sheet.sentLine() : ""
                        font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
                    }
                    CalmText {
                        width: parent.width
                        text: AccountWords.codeWorksOnce
                        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                        color: Calm.slate
                    }
                    AccountField {
                        id: codeField
                        objectName: "deleteCode"
                        width: parent.width
                        placeholder: AccountWords.sixDigitCode
                        label: AccountWords.codeFromTheEmail
                    }
                    SectionLabel {
                        text: AccountWords.typeWordToConfirm.arg(sheet.flow ? sheet.flow.confirmWord : "")
                    }
                    AccountField {
                        id: wordField
                        objectName: "deleteWord"
                        width: parent.width
                        placeholder: sheet.flow ? sheet.flow.confirmWord : ""
                        label: AccountWords.typeDeleteToConfirm
                    }
                    CalmButton {
                        objectName: "deleteConfirm"
                        width: parent.width
                        fullWidth: true
                        kind: Buttons.Kind.Destructive
                        text: sheet.flow ? sheet.flow.title : ""
                        enabled: sheet.flow !== null && sheet.step === AccountDeletionModel.EnterCode
                                 && sheet.flow.canDelete(codeField.text, wordField.text)
                        onClicked: sheet.flow.startDelete(codeField.text, wordField.text)
                    }
                    CalmButton {
                        objectName: "deleteNewCode"
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: Buttons.Kind.Quiet
                        text: AccountWords.sendANewCode
                        onClicked: sheet.flow.startSendCode()
                    }
                }

                // ---- deleting
                StatusLine {
                    objectName: "deleteDeleting"
                    visible: sheet.step === AccountDeletionModel.Deleting
                    kind: StatusLine.Busy
                    text: AccountWords.deletingYourAccount
                    font: Calm.body
                }

                // ---- done
                Column {
                    width: parent.width
                    spacing: 14
                    visible: sheet.step === AccountDeletionModel.Done
                    readonly property bool deleted: sheet.flow !== null && sheet.flow.deleted
                    CalmText {
                        objectName: "deleteDoneTitle"
                        width: parent.width
                        text: parent.deleted ? sheet.flow.doneTitle : AccountWords.weAreOnIt
                        font: Calm.font(Calm.Light, Calm.Title, 24, Calm.textScale)
                    }
                    CalmText {
                        objectName: "deleteDoneBody"
                        width: parent.width
                        text: !sheet.flow ? "" : parent.deleted ? sheet.flow.doneBody : sheet.flow.doneMessage
                        font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                        color: Calm.slate
                    }
                    CalmButton {
                        objectName: "deleteClose"
                        width: parent.width
                        fullWidth: true
                        kind: Buttons.Kind.Primary
                        text: AccountWords.close
                        onClicked: {
                            const deleted = parent.deleted
                            sheet.close()
                            if (deleted)
                                sheet.leave()
                        }
                    }
                }

                StatusLine {
                    objectName: "deleteProblem"
                    width: parent.width
                    visible: sheet.flow !== null && sheet.flow.hasProblem
                    kind: StatusLine.Problem
                    text: sheet.flow ? sheet.flow.problem : ""
                }
            }
        }
    }
}

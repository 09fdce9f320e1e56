pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Makes a new group: its name, what it is for, up to ten invitations and,
// when helpers are offered, a first helper. The group is made first and its
// helper second; on success the sheet closes and the group's page opens.
GroupSheetFrame {
    id: root
    objectName: "createGroupSheet"
    property bool wantsHelper: false
    title: GroupWords.makeGroup
    designWidth: 540
    designHeight: form.helperShown ? 880 : 700
    signal closeRequested()

    readonly property CreateGroupData createForm: form
    readonly property bool formPhase: !(form.resultShown && form.made)

    // Escape is the cancel action: "Cancel" before the group is made, "Go to
    // the group" after; neither while busy, nor once the result shows.
    onCancelRequested: {
        if (form.busy || !formPhase)
            return;
        if (form.made)
            form.goToGroup();
        else
            root.closeRequested();
    }

    onDefaultRequested: root.formPhase ? form.create() : form.openGroup()

    CreateGroupData {
        id: form
        groups: AppModel.groups
        objectName: "createForm"
        wantsHelper: root.wantsHelper
        onFinished: groupId => {
            AppModel.openGroup(groupId);
            root.closeRequested();
        }
    }
    Component.onCompleted: form.probe()

    // Brings `target` fully into the scrolled part, moving as little as possible.
    function reveal(target) {
        if (!target || !target.visible)
            return;
        // The columns place a new row only when next drawn; place them now.
        for (let up = target; up && up !== scroll; up = up.parent) {
            if (typeof up.forceLayout === "function")
                up.forceLayout();
        }
        const top = target.mapToItem(content, 0, 0).y + content.y;
        const bottom = top + target.height;
        if (bottom > scroll.contentY + scroll.height)
            scroll.contentY = Math.min(bottom - scroll.height, Math.max(0, scroll.contentHeight - scroll.height));
        if (top < scroll.contentY)
            scroll.contentY = top;
    }

    Flickable {
        id: scroll
        objectName: "createScroll"
        width: parent.width
        height: parent.height - footer.height
        contentHeight: content.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 28
            y: 28
            width: scroll.width - 56
            spacing: 18

            GroupSheetHeading {
                width: content.width
                title: GroupWords.makeGroup
                line: GroupWords.nameHint
            }

            // The result: what went and what did not.
            Rectangle {
                objectName: "createResult"
                visible: !root.formPhase
                width: content.width
                height: resultRow.implicitHeight + 28
                radius: 14
                color: Calm.card
                Row {
                    id: resultRow
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 8
                    CalmIcon {
                        symbol: "exclamationmark.circle.fill"
                        color: Calm.ink
                        y: 2
                    }
                    CalmText {
                        objectName: "createSummary"
                        width: parent.width - 25 * Calm.textScale
                        text: form.summary
                    }
                }
            }

            KindChoice {
                visible: root.formPhase
                enabled: !form.made
                width: content.width
                question: GroupWords.groupKindQuestion
                kinds: form.kinds
                chosen: form.kind
                onPicked: id => form.chooseKind(id)
            }
            CalmTextField {
                objectName: "createName"
                visible: root.formPhase
                enabled: !form.made
                width: content.width
                title: GroupWords.nameTitle
                prompt: GroupWords.namePrompt
                autofocus: true
                text: form.name
                onEdited: value => form.name = value
                onAccepted: form.create()
            }
            CalmTextField {
                objectName: "createAbout"
                visible: root.formPhase
                enabled: !form.made
                width: content.width
                title: GroupWords.aboutTitle
                prompt: GroupWords.aboutPrompt
                vertical: true
                minLines: 2
                maxLines: 4
                text: form.about
                onEdited: value => form.about = value
            }
            Column {
                objectName: "createPeople"
                visible: root.formPhase
                enabled: !form.made
                opacity: enabled ? 1 : 0.5
                width: content.width
                spacing: 8
                CalmText {
                    width: parent.width
                    text: GroupWords.inviteTitle
                    font: Calm.subheadStrong
                }
                CalmText {
                    width: parent.width
                    text: GroupWords.inviteBody
                    font: Calm.footnote
                    color: Calm.slate
                }
                Repeater {
                    model: form.people
                    // A row just added stays in sight with the control under it.
                    onItemAdded: (index, item) => Qt.callLater(() => root.reveal(addPerson.visible ? addPerson : item))
                    // A row removed from the keyboard: it goes on to the next row, not to the sheet's top.
                    onItemRemoved: (index, item) => LeavingRow.passFocus(item)
                    InviteRow {
                        width: content.width
                        form: root.createForm
                    }
                }
                CalmButton {
                    id: addPerson
                    objectName: "createAddPerson"
                    visible: form.canAddPerson
                    kind: Buttons.Kind.Quiet
                    minHeight: 32
                    leftPadding: 0
                    topPadding: 4
                    bottomPadding: 4
                    font: Calm.subhead
                    symbol: "plus"
                    text: GroupWords.addAnother
                    onClicked: form.addPerson()
                }
                CalmText {
                    objectName: "createCheckAddresses"
                    visible: !form.addressesValid
                    width: parent.width
                    text: GroupWords.checkAddresses
                    font: Calm.footnote
                    color: Calm.alert
                }
            }
            CreateHelperCard {
                visible: root.formPhase && form.helperOffered
                width: content.width
                form: root.createForm
            }
            StatusLine {
                objectName: "createMessage"
                visible: root.formPhase && text.length > 0
                width: content.width
                kind: StatusLine.Problem
                problemPrefix: HelperWords.problem
                text: form.message
            }
            Column {
                id: helperFailure
                objectName: "helperFailure"
                visible: root.formPhase && form.helperFailure.length > 0
                // Why the helper did not come is shown where the person looks.
                onVisibleChanged: if (visible) Later.call(root, root.reveal, helperFailure)
                width: content.width
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: HelperWords.helperNotAdded + " " + form.helperFailure
                CalmText {
                    width: parent.width
                    text: HelperWords.helperNotAdded
                    font: Calm.subhead
                    Accessible.ignored: true
                }
                CalmText {
                    objectName: "helperFailureText"
                    width: parent.width
                    text: form.helperFailure
                    font: Calm.subhead
                    color: Calm.alert
                    Accessible.ignored: true
                }
                CalmButton {
                    objectName: "helperUseAnyway"
                    visible: form.helperClash && form.made
                    enabled: !form.busy
                    kind: Buttons.Kind.Secondary
                    text: HelperWords.useAnyway
                    onClicked: form.addHelperAnyway()
                }
            }
        }
    }

    Item {
        id: footer
        width: parent.width
        height: buttons.implicitHeight + 36
        anchors.bottom: parent.bottom
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            CalmButton {
                objectName: "createCancel"
                visible: root.formPhase
                enabled: !form.busy
                kind: Buttons.Kind.Quiet
                text: form.made ? HelperWords.goToGroup : HelperWords.cancel
                anchors.verticalCenter: parent.verticalCenter
                onClicked: form.made ? form.goToGroup() : root.closeRequested()
            }
            BusyButton {
                ring: true
                objectName: "createGo"
                visible: root.formPhase
                busy: form.busy
                enabled: form.made ? form.helperReady && !form.busy : form.canCreate
                title: form.made ? GroupWords.tryAgain : form.createTitle
                anchors.verticalCenter: parent.verticalCenter
                onClicked: form.create()
            }
            CalmButton {
                objectName: "createOpen"
                visible: !root.formPhase
                kind: Buttons.Kind.Primary
                text: GroupWords.openGroup
                anchors.verticalCenter: parent.verticalCenter
                onClicked: form.openGroup()
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import VadiziRO

// One helper of the group: face, name (with "Paused"), the owner's rename
// with "Use it anyway" after a clash and "Roll again", how much it does
// alone, what always waits for the owner, Pause or Resume, and Remove after
// a confirmation. Every change goes through the area; the row carries the
// card's working flag and its last sentence.
Item {
    id: card
    objectName: "helperCard_" + helperId
    required property string helperId
    required property string name
    required property string shape
    required property string colour
    required property bool paused
    required property int autonomy
    required property string autonomyLabel
    required property string autonomyNote
    required property bool hasFloor
    required property list<groupFloorItem> floor
    required property bool working
    required property string note
    required property bool clash
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    readonly property bool owner: area.isOwner
    property bool renaming: false
    property string nameText: ""
    readonly property bool nameFits: area.nameFits(nameText)
    // Pause or Resume, started from its button, which spins until it ends.
    property int acting: GroupHelpersArea.Action.None

    function save(force) {
        if (!area.nameFits(nameText) || working)
            return
        area.renameHelper(helperId, nameText, force)
    }

    // The keyboard follows the editor: into the field when it opens from a
    // focused "Change name", back to "Change name" when it closes from inside.
    function closeEditor() {
        const keyboard = holdsFocus(renameEditor)
        renaming = false
        if (keyboard)
            changeName.forceActiveFocus(Qt.OtherFocusReason)
    }
    function holdsFocus(item) {
        for (let at = card.Window.activeFocusItem; at; at = at.parent) {
            if (at === item)
                return true
        }
        return false
    }

    implicitHeight: column.implicitHeight + 36
    opacity: paused ? 0.85 : 1
    Accessible.role: Accessible.Grouping
    Accessible.name: name

    Connections {
        target: card.area
        function onDone(what, id, problem) {
            if (id !== card.helperId)
                return
            if (what === card.acting)
                card.acting = GroupHelpersArea.Action.None
            if (problem.length > 0)
                return
            if (what === GroupHelpersArea.Action.Rename)
                card.closeEditor()
            else if (what === GroupHelpersArea.Action.Reroll && card.renaming)
                nameField.text = card.name // the drawn name lands in the open field
        }
    }

    CardSurface {
        anchors.fill: parent
        radius: 24
    }
    Column {
        id: column
        x: 18
        y: 18
        width: parent.width - 36
        spacing: 14

        // Face, name or the rename editor, and "Change name".
        Item {
            width: parent.width
            height: Math.max(face.height, nameBlock.implicitHeight, changeName.visible ? changeName.implicitHeight : 0)
            AgentFace {
                id: face
                objectName: "helperFace"
                width: 52
                height: 52
                size: 52
                shape: card.shape
                colour: card.colour
                paused: card.paused
                pausedGreyColour: Calm.pausedGrey
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
            Column {
                id: nameBlock
                x: face.width + 14
                width: parent.width - x - (changeName.visible ? changeName.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Row {
                    visible: !card.renaming
                    spacing: 8
                    CalmText {
                        objectName: "helperName"
                        width: Math.min(implicitWidth, nameBlock.width - (pausedChip.visible ? pausedChip.width + 8 : 0))
                        text: card.name
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Calm.font(Calm.Semibold, Calm.Title3, 22, Calm.textScale)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    StateChip {
                        id: pausedChip
                        objectName: "helperPausedChip"
                        visible: card.paused
                        text: HelperWords.paused
                        tone: GroupTasksListModel.Calm
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                // The rename editor.
                Column {
                    id: renameEditor
                    objectName: "renameEditor"
                    visible: card.renaming
                    width: parent.width
                    spacing: 6
                    Row {
                        width: parent.width
                        spacing: 8
                        TaskField {
                            id: nameField
                            objectName: "renameField"
                            width: parent.width - save.width - cancelRename.width - 16
                            placeholder: HelperWords.giveName
                            text: card.nameText
                            onTextChanged: if (card.nameText !== text) card.nameText = text
                            onAccepted: card.save(false)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        CalmButton {
                            id: save
                            objectName: "renameSave"
                            kind: Buttons.Kind.Primary
                            text: HelperWords.saveName
                            enabled: !card.working && card.nameFits
                            anchors.verticalCenter: parent.verticalCenter
                            onClicked: card.save(false)
                        }
                        CalmButton {
                            id: cancelRename
                            objectName: "renameCancel"
                            kind: Buttons.Kind.Quiet
                            text: HelperWords.cancel
                            anchors.verticalCenter: parent.verticalCenter
                            onClicked: {
                                card.closeEditor()
                                card.area.cancelRename(card.helperId)
                            }
                        }
                    }
                    CalmButton {
                        objectName: "renameUseAnyway"
                        visible: card.clash
                        enabled: !card.working
                        kind: Buttons.Kind.Secondary
                        text: HelperWords.useAnyway
                        onClicked: card.save(true)
                    }
                    Row {
                        spacing: 8
                        CalmButton {
                            objectName: "renameRoll"
                            kind: Buttons.Kind.Quiet
                            symbol: "dice"
                            text: HelperWords.rollAgain
                            enabled: !card.working
                            anchors.verticalCenter: parent.verticalCenter
                            onClicked: card.area.rerollHelper(card.helperId)
                        }
                        CalmText {
                            text: HelperWords.rollHint
                            wrapMode: Text.NoWrap
                            font: Calm.footnote
                            color: Calm.slate
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    CalmText {
                        objectName: "renameRule"
                        visible: !card.nameFits
                        width: parent.width
                        text: HelperWords.nameRule
                        font: Calm.footnote
                        color: Calm.slate
                    }
                }
            }
            CalmButton {
                id: changeName
                objectName: "helperChangeName"
                visible: card.owner && !card.renaming
                kind: Buttons.Kind.Quiet
                text: HelperWords.changeName
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: {
                    const keyboard = activeFocus
                    card.nameText = card.name
                    nameField.text = card.name
                    card.renaming = true
                    if (keyboard)
                        nameField.focusField()
                }
            }
        }

        // How much it does alone.
        Column {
            width: parent.width
            spacing: 8
            CalmText {
                text: HelperWords.autonomyTitle
                wrapMode: Text.NoWrap
                font: Calm.subheadStrong
            }
            HelperSegments {
                objectName: "helperAutonomy"
                visible: card.owner
                width: Math.min(parent.width, 420 * Calm.textScale)
                labels: card.area.helperDraft.autonomyLabels
                current: card.autonomy
                accessibleName: HelperWords.autonomyTitle
                onPicked: index => card.area.setAutonomy(card.helperId, index)
            }
            CalmText {
                objectName: "helperAutonomyLabel"
                visible: !card.owner
                text: card.autonomyLabel
                wrapMode: Text.NoWrap
                font: Calm.subhead
            }
            CalmText {
                objectName: "helperAutonomyNote"
                width: parent.width
                text: card.autonomyNote
                font: Calm.footnote
                color: Calm.slate
            }
        }

        // What always waits for the owner.
        CalmText {
            objectName: "helperFloorUnreadable"
            visible: card.owner && !card.hasFloor
            width: parent.width
            text: HelperWords.floorUnreadable
            font: Calm.footnote
            color: Calm.alert
            Accessible.name: HelperWords.problem + text
        }
        Column {
            objectName: "helperFloor"
            visible: card.owner && card.hasFloor
            width: parent.width
            spacing: 6
            CalmText {
                text: HelperWords.alwaysWaitsTitle
                wrapMode: Text.NoWrap
                font: Calm.subheadStrong
            }
            CalmText {
                width: parent.width
                text: HelperWords.alwaysWaitsNote
                font: Calm.footnote
                color: Calm.slate
            }
            Rectangle {
                width: parent.width
                height: rows.implicitHeight
                radius: 14
                color: Calm.softCard
                border.width: 1
                border.color: Calm.cardEdge
                Column {
                    id: rows
                    x: 12
                    width: parent.width - 24
                    Repeater {
                        model: card.floor
                        delegate: Column {
                            id: floorRow
                            required property groupFloorItem modelData
                            required property int index
                            width: rows.width
                            Rectangle {
                                visible: floorRow.index > 0
                                width: parent.width
                                height: 1
                                color: Calm.divider
                            }
                            Item {
                                width: parent.width
                                height: Math.max(words.implicitHeight, flip.implicitHeight) + 16
                                Column {
                                    id: words
                                    width: parent.width - flip.width - 18
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 1
                                    CalmText {
                                        width: parent.width
                                        text: floorRow.modelData.title
                                        font: Calm.subhead
                                    }
                                    CalmText {
                                        objectName: "floorState_" + floorRow.modelData.key
                                        width: parent.width
                                        text: floorRow.modelData.stateText
                                        font: Calm.footnote
                                        color: floorRow.modelData.on ? Calm.slate : Calm.alert
                                    }
                                }
                                CalmSwitch {
                                    id: flip
                                    objectName: "floorSwitch_" + floorRow.modelData.key
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    checked: floorRow.modelData.on
                                    Accessible.name: floorRow.modelData.accessibleName
                                    accessibleValue: floorRow.modelData.accessibleValue
                                    onFlipped: on => card.area.setFloor(card.helperId, floorRow.modelData.key, on)
                                }
                            }
                        }
                    }
                }
            }
        }

        CalmText {
            objectName: "helperNote"
            visible: card.note.length > 0
            width: parent.width
            text: card.note
            font: Calm.footnote
            color: Calm.alert
            Accessible.name: HelperWords.problem + text
        }

        // Pause or Resume, and Remove. While a change runs they take no
        // other; the one with the keyboard keeps it (Pause or Resume spins
        // meanwhile): turned off, it would leave the keyboard on nothing.
        Item {
            objectName: "helperActions"
            visible: card.owner
            width: parent.width
            height: Math.max(pauseResume.implicitHeight, remove.implicitHeight)
            BusyButton {
                id: pauseResume
                objectName: card.paused ? "helperResume" : "helperPause"
                enabled: !card.working || activeFocus
                busy: card.working && (card.acting === GroupHelpersArea.Action.Pause
                                       || card.acting === GroupHelpersArea.Action.Resume)
                kind: card.paused ? Buttons.Kind.Primary : Buttons.Kind.Secondary
                symbol: busy ? "" : card.paused ? "play.fill" : "pause.fill"
                title: card.paused ? HelperWords.resume : HelperWords.pause
                anchors.verticalCenter: parent.verticalCenter
                onClicked: {
                    if (card.working)
                        return
                    card.acting = card.paused ? GroupHelpersArea.Action.Resume : GroupHelpersArea.Action.Pause
                    card.paused ? card.area.resumeHelper(card.helperId) : card.area.pauseHelper(card.helperId)
                }
            }
            CalmButton {
                id: remove
                objectName: "helperRemove"
                enabled: !card.working || activeFocus
                kind: Buttons.Kind.Destructive
                text: HelperWords.removeHelper
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: if (!card.working) confirm.open()
            }
        }
    }

    // The question gives the keyboard back to Remove as it closes.
    MenuPopup {
        id: confirm
        objectName: "removeHelperConfirm"
        parent: T.Overlay.overlay
        modal: true
        width: Math.min(parent ? parent.width - 40 : 360, 360)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        padding: 20
        T.Overlay.modal: Rectangle { color: Calm.modalDim }
        background: DialogSurface {}
        contentItem: Column {
            spacing: 12
            CalmText {
                width: parent.width
                text: HelperWords.removeQuestion
                horizontalAlignment: Text.AlignHCenter
                font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
            }
            CalmText {
                width: parent.width
                text: HelperWords.removeBody
                horizontalAlignment: Text.AlignHCenter
                font: Calm.subhead
                color: Calm.slate
            }
            CalmButton {
                objectName: "removeHelperConfirmed"
                kind: Buttons.Kind.Destructive
                fullWidth: true
                width: parent.width
                text: HelperWords.removeHelper
                onClicked: {
                    confirm.close()
                    card.area.removeHelper(card.helperId)
                }
            }
            CalmButton {
                objectName: "removeHelperKeep"
                kind: Buttons.Kind.Quiet
                fullWidth: true
                width: parent.width
                text: HelperWords.cancel
                onClicked: confirm.close()
            }
        }
    }
}

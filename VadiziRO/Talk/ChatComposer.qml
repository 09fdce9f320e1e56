pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The foot of a conversation: the files going with the next message, a note
// on the last file not taken, and the bar with the microphone, the attach
// menu, the growing field and Send. It works on any area object that offers
// the conversation's composer operations.
Column {
    id: root
    objectName: "chatComposer"
    property var area: AppModel.conversation
    property string placeholder: area.placeholder
    property alias draft: field.text
    // What it depends on is read in the result so that a compiled binding keeps it.
    readonly property bool canSend: root.area.preparing >= 0 && root.fileCount >= 0
                                    && root.area.canSend(field.text)
    readonly property int fileCount: area.attachments.count
    readonly property var voice: area.voice

    // Each result of dictation sets the draft: what was typed before it
    // started, then the whole text heard so far.
    Connections {
        target: root.area
        function onDictated(draft) { field.text = draft }
    }

    function send() {
        if (root.area.sendMessage(field.text))
            field.text = "";
    }
    function focusField() { field.forceFieldFocus() }
    // A ready-made request: what the person types goes after it.
    function takeDraft(text) {
        field.text = text
        field.caretToEnd()
        field.forceFieldFocus()
    }

    spacing: 6

    // ---- the files attached so far
    Flickable {
        objectName: "attachmentStrip"
        visible: root.fileCount > 0 || root.area.preparing > 0
        width: parent.width
        height: visible ? strip.height : 0
        contentWidth: strip.width
        contentHeight: strip.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: strip
            leftPadding: 12
            rightPadding: 12
            // Room for a remove button's focus ring, which the strip's clip would cut.
            topPadding: 3
            bottomPadding: 3
            spacing: 8
            Repeater {
                model: root.area.attachments
                // A file taken off from the keyboard: it goes on to the next file's remove.
                onItemRemoved: (index, item) => LeavingRow.passFocus(item)
                delegate: AttachmentChip {
                    id: chip
                    // A bound delegate is made before it has a parent.
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    onRemove: root.area.removeFile(chip.fileId)
                }
            }
            Row {
                objectName: "preparingChip"
                visible: root.area.preparing > 0
                anchors.verticalCenter: parent.verticalCenter
                height: 44
                leftPadding: 10
                rightPadding: 10
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: TalkWords.preparing
                CalmIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.triangle.2.circlepath"
                    color: Calm.slate
                    size: 14
                    RotationAnimator on rotation {
                        from: 0
                        to: 360
                        duration: 1200
                        loops: Animation.Infinite
                        running: !Calm.reduceMotion && root.area.preparing > 0
                    }
                }
                CalmText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: TalkWords.preparing
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                    Accessible.ignored: true
                }
            }
        }
    }

    // ---- why a file or a message was not taken
    CalmText {
        objectName: "composerNote"
        readonly property string note: root.area.fileNote.length > 0 ? root.area.fileNote : root.area.problem
        visible: note.length > 0
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        text: note
        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
        color: Calm.alert
    }

    // ---- the dictation note, in a line of its own above the bar: laid over
    // it, the note covered the line or the row above the composer.
    CalmText {
        objectName: "voiceNote"
        readonly property bool failed: root.voice.error.length > 0
        visible: root.area.voiceNote.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        leftPadding: 16
        rightPadding: 16
        text: root.area.voiceNote
        font: failed ? Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale) : Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.alert
    }

    // ---- the bar
    Item {
        width: parent.width
        height: bar.height + 16

        Row {
            id: bar
            x: 12
            y: 8
            width: parent.width - 24
            spacing: 8

            // Tab reaches it, and Space or Return starts and stops listening.
            ActionButton {
                objectName: "micButton"
                readonly property bool listening: root.voice.active
                width: 64
                height: 64
                focusRadius: 32
                anchors.bottom: parent.bottom
                Accessible.name: root.area.micLabel
                Accessible.description: root.area.micHint
                onClicked: root.area.toggleDictation(field.text)
                Rectangle {
                    anchors.centerIn: parent
                    width: 52
                    height: 52
                    radius: 26
                    color: parent.listening ? Calm.alert : Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.16)
                }
                // The ring swells and fades while listening; still with reduce motion.
                Rectangle {
                    id: ring
                    objectName: "micRing"
                    property bool pulse: false
                    visible: parent.listening
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 3
                    border.color: Qt.rgba(Calm.alert.r, Calm.alert.g, Calm.alert.b, 0.35)
                    scale: pulse ? 1.12 : 0.94
                    opacity: pulse ? 0.25 : 0.9
                    SequentialAnimation {
                        running: ring.visible && !Calm.reduceMotion
                        loops: Animation.Infinite
                        onRunningChanged: if (!running) ring.pulse = false
                        PropertyAction { target: ring; property: "pulse"; value: true }
                        PauseAnimation { duration: 900 }
                        PropertyAction { target: ring; property: "pulse"; value: false }
                        PauseAnimation { duration: 900 }
                    }
                    Behavior on scale {
                        enabled: !Calm.reduceMotion
                        NumberAnimation { duration: 900; easing.type: Easing.InOutQuad }
                    }
                    Behavior on opacity {
                        enabled: !Calm.reduceMotion
                        NumberAnimation { duration: 900; easing.type: Easing.InOutQuad }
                    }
                }
                CalmIcon {
                    anchors.centerIn: parent
                    symbol: parent.listening ? "stop.fill" : "mic.fill"
                    color: parent.listening ? Calm.onFill : Calm.jadeText
                    size: 22
                }
            }

            ActionButton {
                id: attach
                objectName: "attachButton"
                visible: root.area.canAttach
                enabled: root.fileCount <= 3
                width: 44
                height: 44
                anchors.bottom: parent.bottom
                opacity: enabled ? 1 : 0.4
                focusRadius: 22
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: TalkWords.attachPhotoOrFile
                Accessible.description: root.fileCount >= 4 ? TalkWords.fourFilesMost : ""
                onClicked: attachMenu.open()
                CalmIcon {
                    anchors.centerIn: parent
                    symbol: "paperclip"
                    color: Calm.jadeText
                    size: 22 * Calm.textScale
                }

                MenuPopup {
                    id: attachMenu
                    objectName: "attachMenu"
                    y: -implicitHeight - 6
                    padding: 6
                    implicitWidth: implicitContentWidth + 12
                    implicitHeight: implicitContentHeight + 12
                    contentItem: Column {
                        // Named here: the popup around it cannot be.
                        Accessible.role: Accessible.PopupMenu
                        Accessible.name: TalkWords.attachPhotoOrFile
                        CalmButton {
                            objectName: "attachPhotos"
                            kind: Buttons.Kind.Quiet
                            symbol: "photo.on.rectangle"
                            text: TalkWords.photos
                            onClicked: { attachMenu.close(); root.area.pickPhotos() }
                        }
                        CalmButton {
                            objectName: "attachFiles"
                            kind: Buttons.Kind.Quiet
                            symbol: "doc"
                            text: TalkWords.files
                            onClicked: { attachMenu.close(); root.area.pickFiles() }
                        }
                    }
                }
            }

            Rectangle {
                id: fieldFrame
                width: bar.width - 64 - 44 - (attach.visible ? 44 + 8 : 0) - 2 * 8
                height: field.implicitHeight + 18
                anchors.bottom: parent.bottom
                radius: 22
                color: Calm.card
                border.width: 1
                border.color: Calm.cardEdge
                GrowingMessageField {
                    id: field
                    x: 9
                    y: 9
                    width: parent.width - 18
                    height: implicitHeight
                    placeholder: root.placeholder
                    onSend: root.send()
                    onTextChanged: root.area.draftEdited(text)
                }
            }

            SendButton {
                objectName: "sendButton"
                anchors.bottom: parent.bottom
                canSend: root.canSend
                Accessible.name: root.area.sendLabel
                onSend: root.send()
            }
        }
    }
}

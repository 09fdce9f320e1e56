import QtQuick
import VadiziRO

// The goal's composer row: the helper's small face, a field that grows to
// six lines, the microphone and the send button. Return sends;
// Shift+Return starts a new line.
Row {
    id: root
    objectName: "goalComposer"
    required property GoalPageData page
    readonly property goalPageFoot foot: page.foot
    property alias text: field.text
    spacing: 8
    readonly property bool canSend: field.text.trim().length > 0

    function focusField() { field.forceActiveFocus() }

    // Each result of dictation replaces the draft with the whole text heard so far.
    Connections {
        target: root.page.voice
        function onHeard(text) { field.text = text }
    }
    function send() {
        if (root.page.send(field.text))
            field.text = ""
    }

    GoalFace {
        size: 20
        width: 20
        height: 20 + 12
        anchors.bottom: parent.bottom
        helper: root.page.helper
        facesOn: root.page.facesOn
    }
    Rectangle {
        id: box
        width: root.width - 20 - 44 - 44 - 3 * root.spacing
        height: Math.min(field.implicitHeight, field.lineHeight * 6) + 24
        anchors.bottom: parent.bottom
        radius: 22
        color: Calm.card
        border.width: 1
        border.color: Calm.cardEdge
        Flickable {
            id: scroller
            x: 14
            y: 12
            width: parent.width - 28
            height: parent.height - 24
            contentHeight: field.implicitHeight
            clip: true
            WordsEdit {
                id: field
                objectName: "goalComposerField"
                readonly property real lineHeight: fontMetrics.lineSpacing
                width: scroller.width
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                color: Calm.ink
                Accessible.name: placeholder.text
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier)
                        event.accepted = false
                    else
                        root.send()
                }
                FontMetrics { id: fontMetrics; font: field.font }
                CalmText {
                    wrapMode: Text.NoWrap
                    id: placeholder
                    objectName: "goalComposerPlaceholder"
                    visible: field.text.length === 0
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.foot.placeholder
                    textFormat: Text.PlainText
                    font: field.font
                    color: Calm.slate
                }
            }
        }
    }
    ActionButton {
        id: mic
        objectName: "goalMic"
        readonly property bool listening: root.page.voice.active
        width: 44
        height: 44
        anchors.bottom: parent.bottom
        Accessible.role: Accessible.Button
        Accessible.name: root.page.micLabel
        onClicked: root.page.dictate()
        contentItem: Item {
            CalmIcon {
                anchors.centerIn: parent
                symbol: mic.listening ? "stop.circle.fill" : "mic"
                color: mic.listening ? Calm.alert : Calm.jadeText
                size: 22 * Calm.textScale
            }
        }
    }
    SendButton {
        objectName: "goalSend"
        anchors.bottom: parent.bottom
        canSend: root.canSend
        Accessible.name: GoalsWords.send
        onSend: root.send()
    }
}

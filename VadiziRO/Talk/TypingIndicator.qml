pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// While the session waits for an answer: "Thinking...", then "Typing..."
// beside three dots, and after a long wait the sentence that it takes longer.
// Re-read once a second.
Rectangle {
    id: root
    objectName: "typingIndicator"
    property string assistantName
    // Set while the reply being written shows instead.
    property bool hidden: false
    property int tick: 0
    // The tick is read in the result so that a compiled binding keeps it.
    readonly property string word: root.tick >= 0 ? AppModel.conversation.typingText() : ""
    readonly property bool stalled: root.tick >= 0 && AppModel.conversation.typingStalled()

    visible: !hidden && word.length > 0
    width: content.implicitWidth + 28
    height: visible ? content.implicitHeight + 20 : 0
    radius: 20
    color: Calm.card
    Accessible.role: Accessible.StaticText
    Accessible.name: stalled ? word : TalkWords.workingOnReplyNamed.arg(assistantName)

    Timer {
        interval: 1000
        repeat: true
        running: AppModel.conversation.waitingForReply
        onTriggered: root.tick++
    }
    Connections {
        target: AppModel.conversation
        function onChanged() { root.tick++ }
    }

    Row {
        id: content
        x: 14
        y: 10
        spacing: 10
        Row {
            id: dots
            visible: !root.stalled
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Accessible.ignored: true
            property int lit: 0
            Timer {
                interval: 300
                repeat: true
                running: !root.hidden && !root.stalled && root.word.length > 0 && !Calm.reduceMotion
                onTriggered: dots.lit = (dots.lit + 1) % 3
            }
            Repeater {
                model: 3
                delegate: Rectangle {
                    required property int index
                    width: 7
                    height: 7
                    radius: 3.5
                    color: Calm.slate
                    opacity: Calm.reduceMotion || dots.lit === index ? 0.9 : 0.35
                }
            }
        }
        CalmText {
            objectName: "typingWord"
            anchors.verticalCenter: parent.verticalCenter
            text: root.word
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
}

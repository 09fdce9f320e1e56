pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The assistant's first word after the first run: two bubbles, a question and
// four lettered choices. The first pick disables every choice; the model
// sends its message (or opens the composer) and drops the card.
Column {
    id: card
    objectName: "firstGreetingCard"
    width: parent ? parent.width : 480
    spacing: 10
    // The label of the picked choice; empty until the first pick.
    property string picked: ""

    Repeater {
        model: AppModel.signIn.greetingLines
        // The chat's own bubble: the assistant's side, no time under it.
        ChatBubble {
            required property int index
            required property var modelData
            objectName: "greetingLine" + index
            width: card.width
            text: modelData
            speaker: AppModel.signIn.greetingSpeaker
        }
    }

    Item {
        objectName: "greetingChoices"
        width: card.width - 44
        height: panel.implicitHeight + 28
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Calm.softCard
            border.width: 1
            border.color: Calm.cardEdge
        }
        Column {
            id: panel
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 8
            CalmText {
                objectName: "greetingQuestion"
                width: parent.width
                text: AppModel.signIn.greetingQuestion
                font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
            }
            Repeater {
                model: AppModel.signIn.greetingChoices
                // A button of its own, so Tab reaches each choice and Space or Return picks it.
                ActionButton {
                    id: choice
                    required property int index
                    required property string modelData
                    objectName: "greetingChoice" + index
                    readonly property string label: modelData
                    width: panel.width
                    height: Math.max(44, implicitContentHeight + 16)
                    focusRadius: 14
                    enabled: card.picked.length === 0
                    Accessible.name: label
                    function pick() {
                        if (card.picked.length > 0)
                            return
                        card.picked = label
                        AppModel.signIn.chooseGreeting(index)
                    }
                    onClicked: pick()
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    background: Rectangle {
                        radius: 14
                        color: card.picked === choice.label ? Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.14)
                                                            : Calm.card
                        border.width: 1
                        border.color: Calm.cardEdge
                    }
                    contentItem: GreetingChoiceContent {
                        index: choice.index
                        label: choice.label
                    }
                }
            }
        }
    }
}

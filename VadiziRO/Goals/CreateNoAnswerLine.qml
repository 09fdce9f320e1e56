import QtQuick
import VadiziRO

// The line shown when the helper has not answered, with "Ask again". The
// button only tells the owner; the owner decides what asking again does.
Item {
    id: root
    objectName: "createNoAnswerLine"
    property string text
    property string askLabel: GoalsWords.askAgain
    signal askAgain()
    implicitWidth: Math.max(label.implicitWidth, ask.implicitWidth)
    implicitHeight: column.implicitHeight + 12

    Column {
        id: column
        y: 6
        width: parent.width
        spacing: 8
        CalmText {
            id: label
            objectName: "createNoAnswerText"
            width: parent.width
            text: root.text
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        }
        CalmButton {
            id: ask
            objectName: "createAskAgain"
            kind: Buttons.Kind.Tertiary
            text: root.askLabel
            onClicked: root.askAgain()
        }
    }
}

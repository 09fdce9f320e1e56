pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import VadiziRO

// A goal's status as a symbol and a word: jade and semibold for a goal that
// needs the person, slate otherwise. A new word fades in over the old one
// after 0.15 s; with reduce motion it changes at once.
Item {
    id: root
    objectName: "statusWord"
    // From the model: whether the goal needs the person (a dot, no symbol),
    // the status's symbol and its word.
    property bool needs: false
    property string symbol
    property string word
    readonly property color tint: needs ? Calm.jadeText : Calm.slate
    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: word

    // Keyed on the word: a new `since` alone does not animate.
    property string shownWord: word
    onWordChanged: {
        if (Calm.reduceMotion || shownWord.length === 0) {
            shownWord = word
            return
        }
        morph.restart()
    }
    SequentialAnimation {
        id: morph
        PauseAnimation { duration: 150 }
        NumberAnimation { target: line; property: "opacity"; to: 0.2; duration: 90; easing.type: Easing.OutQuad }
        PropertyAction { target: root; property: "shownWord"; value: root.word }
        NumberAnimation { target: line; property: "opacity"; to: 1; duration: 210; easing.type: Easing.OutQuad }
    }

    Row {
        id: line
        spacing: 5
        // The dot or the symbol, whichever shows: only that one is made.
        Item {
            id: mark
            width: root.needs ? 7 : icon.object ? (icon.object as Item).width : 0
            height: wordText.height
            Instantiator {
                active: root.needs
                delegate: Rectangle {
                    parent: mark
                    objectName: "statusDot"
                    // Hidden in the turn it ends: the made one is deleted a turn later.
                    visible: root.needs
                    anchors.centerIn: parent
                    width: 7
                    height: 7
                    radius: 3.5
                    color: Calm.fixedJade
                }
            }
            Instantiator {
                id: icon
                active: !root.needs
                delegate: CalmIcon {
                    parent: mark
                    objectName: "statusSymbol"
                    visible: !root.needs
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: root.symbol || "checkmark"
                    color: root.tint
                    size: 14 * Calm.textScale
                }
            }
        }
        CalmText {
            wrapMode: Text.NoWrap
            id: wordText
            objectName: "statusText"
            text: root.shownWord
            textFormat: Text.PlainText
            font: Calm.font(root.needs ? Calm.Semibold : Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: root.tint
            Accessible.ignored: true
        }
    }
}

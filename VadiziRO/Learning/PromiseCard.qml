pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One promise: its status, what it means, where it stops, the live check of
// the person's container and, on request, the named tests that prove it.
LearningCard {
    id: card
    required property string claimId
    required property string title
    required property string means
    required property int status
    required property bool hasLive
    // Sentences made from the same promise.
    required property string statusWord
    required property string limitLine
    required property string liveLine
    required property string testsLine
    required property list<string> pinTests
    required property list<string> pinLines
    // The page's set of promises whose tests are shown.
    property bool testsOpen: false
    signal toggleTests(string claimId)
    spacing: 8
    objectName: "promise_" + claimId
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, chip.height)
        CalmText {
            id: heading
            objectName: "promiseTitle_" + card.claimId
            width: parent.width - chip.width - 8
            text: card.title
            font: Calm.bodyStrong
        }
        Rectangle {
            id: chip
            objectName: "promiseChip_" + card.claimId
            anchors.right: parent.right
            width: chipText.implicitWidth + 20
            height: chipText.implicitHeight + 6
            radius: height / 2
            color: Calm.secondaryFill
            CalmText {
                wrapMode: Text.NoWrap
                id: chipText
                objectName: "promiseStatus_" + card.claimId
                anchors.centerIn: parent
                text: card.statusWord
                textFormat: Text.PlainText
                font: Calm.font(Calm.Semibold, Calm.Footnote, 13, Calm.textScale)
                color: card.status === TrustClaimsListModel.Pass ? Calm.jadeText
                     : card.status === TrustClaimsListModel.Fail ? Calm.alert : Calm.slate
                Accessible.name: text
            }
        }
    }
    LearningLine { text: card.means }
    LearningLine {
        text: card.limitLine
        font: Calm.footnote
        color: Calm.slate
    }
    LearningLine {
        objectName: "promiseLive_" + card.claimId
        visible: card.hasLive
        text: card.liveLine
        font: Calm.footnote
        color: Calm.slate
    }
    CalmButton {
        id: testsButton
        objectName: "promiseTests_" + card.claimId
        kind: Buttons.Kind.Quiet
        leftPadding: 0
        // A label longer than the card wraps instead of running out of it.
        fullWidth: testsWords.advanceWidth + leftPadding + rightPadding > card.width - 2 * card.padding
        TextMetrics {
            id: testsWords
            font: testsButton.font
            text: testsButton.text
        }
        text: "%1 (%2)".arg(card.testsOpen ? LearningWords.hideTheTests : LearningWords.theTestsThatProveIt).arg(card.testsLine)
        onClicked: card.toggleTests(card.claimId)
    }
    Repeater {
        model: card.testsOpen ? card.pinTests.length : 0
        Column {
            id: pin
            required property int index
            width: parent.width
            spacing: 2
            // A test's own name, in a fixed-width face that the text scale leaves alone.
            CalmText {
                objectName: "pinTest_" + card.claimId + "_" + pin.index
                width: parent.width
                text: card.pinTests[pin.index]
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font: Calm.codeUnscaled
                color: Calm.ink
                Accessible.name: text
            }
            LearningLine {
                objectName: "pinLine_" + card.claimId + "_" + pin.index
                text: card.pinLines[pin.index]
                font: Calm.footnote
                color: Calm.slate
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as C
import VadiziRO

// Stands in for a draft's decision controls while its decision waits out the
// undo window: a draining ring with the seconds left, what is about to happen,
// and Undo (a spinner once the decision is on its way). Redrawn every 0.1 s
// from the model's clock; holds no time of its own.
Rectangle {
    id: bar
    objectName: "undoBar"
    property string pid
    // Emitted by Undo once armed; the host decides what undoing means.
    signal undo()

    // Follows every change of the drafts, and the clock through the timer.
    readonly property DraftCardData tick: DraftCardData { area: AppModel.drafts; draftId: bar.pid }
    Timer {
        running: bar.visible && bar.pid.length > 0
        repeat: true
        interval: 100
        onTriggered: bar.tick.refreshUndo()
    }

    width: parent ? parent.width : 400
    implicitHeight: Math.max(ring.height, title.implicitHeight, undoButton.implicitHeight) + 20
    height: implicitHeight
    radius: 18
    color: Calm.secondaryFill
    Accessible.role: Accessible.Grouping
    Accessible.name: bar.tick.undo.spoken

    Item {
        id: ring
        objectName: "undoRing"
        x: 10
        width: 36
        height: 36
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
        CountdownRing {
            anchors.fill: parent
            fraction: 1
            colour: Calm.secondaryFill
            track: true
        }
        CountdownRing {
            objectName: "undoArc"
            anchors.fill: parent
            fraction: bar.tick.undo.fraction
            colour: Calm.jade
        }
        CalmText {
            objectName: "undoSeconds"
            anchors.centerIn: parent
            visible: bar.tick.undo.showNumber
            text: bar.tick.undo.pending ? String(bar.tick.undo.secondsLeft) : ""
            textFormat: Text.PlainText
            font: Calm.subheadStrong
            color: Calm.ink
        }
    }
    CalmText {
        id: title
        objectName: "undoTitle"
        anchors.left: ring.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: bar.tick.undo.title
        textFormat: Text.PlainText
        font: Calm.subhead
        color: Calm.ink
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: undoButton.visible ? undoButton.width : spinner.width
        height: undoButton.height
        DraftButton {
            id: undoButton
            objectName: "undoButton"
            visible: !bar.tick.undo.inFlight
            kind: Buttons.Kind.Secondary
            text: DraftsWords.undo
            accessibleName: bar.tick.undo.pending ? bar.tick.undo.undoLabel : text
            tapKey: "undo/" + bar.pid
            C.ToolTip.text: DraftsWords.undoShortcut
            C.ToolTip.visible: hovered
            C.ToolTip.delay: 600
            onClicked: {
                // Not armed in the first 0.8 s: the tap is held back.
                bar.tick.refreshUndo()
                if (bar.tick.undo.armed)
                    bar.undo()
                else
                    AppModel.drafts.holdBack("undo/" + bar.pid)
            }
        }
        DraftSpinner {
            id: spinner
            objectName: "undoSpinner"
            visible: bar.tick.undo.inFlight
            anchors.centerIn: parent
            colour: Calm.slate
        }
    }
}

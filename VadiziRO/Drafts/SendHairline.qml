import QtQuick
import QtQuick.Controls.Basic as C
import VadiziRO

// The home layout's form of a pending decision: one wide jade button saying
// what is about to happen, ending in "· Undo", with a white hairline along its
// bottom that shrinks to nothing as the undo window runs out. A tap anywhere
// undoes (once armed); on the wire it shows a spinner and takes no taps.
Item {
    id: root
    objectName: "sendHairline"
    property string pid
    signal undo()

    // Follows every change of the drafts, and the clock through the timer.
    readonly property DraftCardData tick: DraftCardData { area: AppModel.drafts; draftId: root.pid }
    Timer {
        running: root.visible && root.pid.length > 0
        repeat: true
        interval: 100
        onTriggered: root.tick.refreshUndo()
    }
    readonly property bool inFlight: tick.undo.inFlight

    width: parent ? parent.width : 400
    implicitHeight: Math.max(56, label.implicitHeight + 20)
    height: implicitHeight

    DraftPlainButton {
        id: button
        objectName: "hairlineButton"
        anchors.fill: parent
        enabled: !root.inFlight
        Accessible.role: Accessible.Button
        Accessible.name: root.tick.undo.hairlineSpoken
        // The tip opens only in the window the pointer came in through: an item
        // that left its window (the card moved on) opens nothing, and a change
        // of window closes it. The delay is ours, not the tip's: the tip's own
        // timer would open it later without asking whether a window is left.
        property var hoverWindow: null
        property bool hoverHeld: false
        onHoveredChanged: {
            hoverWindow = hovered ? root.Window.window : null
            hoverHeld = false
            if (hovered)
                tipDelay.restart()
            else
                tipDelay.stop()
        }
        // Any change of window starts over: the tip waits for a new hover.
        readonly property var inWindow: root.Window.window
        onInWindowChanged: {
            hoverHeld = false
            tipDelay.stop()
        }
        Timer {
            id: tipDelay
            interval: 600
            onTriggered: button.hoverHeld = true
        }
        readonly property bool tipShown: tip.visible
        // Where the tip stands, in the button's frame.
        readonly property rect tipBox: Qt.rect(tip.x, tip.y, tip.width, tip.height)
        C.ToolTip {
            id: tip
            objectName: "hairlineTip"
            text: DraftsWords.undoShortcut
            visible: button.hoverHeld && button.hovered && root.Window.window !== null
                     && root.Window.window === button.hoverWindow
            // Under the button: above it stands the line saying what the
            // decision does, which the tip must not cover.
            y: button.height + 4
        }
        onClicked: {
            // Not armed in the first 0.8 s: the tap is held back.
            root.tick.refreshUndo()
            if (root.tick.undo.armed)
                root.undo()
            else
                AppModel.drafts.holdBack("undo/" + root.pid)
        }
        background: Rectangle {
            radius: 18
            color: Calm.jade
        }
        // Centred on the button (which has no padding) rather than as its
        // content item, so the label's parts can name each other.
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 10
            CalmText {
                wrapMode: Text.NoWrap
                objectName: "hairlineText"
                width: Math.min(implicitWidth, button.width - 24 - undoWord.implicitWidth - 10
                                - (spin.visible ? spin.width + 10 : 0))
                text: Calm.reduceMotion ? root.tick.undo.hairlineCount : root.tick.undo.hairlineLine
                font: Calm.bodyStrong
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Calm.bodyStrong.pixelSize * 0.8)
                elide: Text.ElideRight
                color: Calm.onFill
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmText {
                wrapMode: Text.NoWrap
                id: undoWord
                text: "\u00B7 " + DraftsWords.undo
                font: Calm.bodyStrong
                color: Calm.onFill
                anchors.verticalCenter: parent.verticalCenter
            }
            DraftSpinner {
                id: spin
                visible: root.inFlight
                colour: Calm.onFill
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    // The hairline: follows the share of the window left on the model's clock.
    Item {
        anchors.fill: parent
        visible: !Calm.reduceMotion
        clip: true
        Accessible.ignored: true
        Rectangle {
            objectName: "hairline"
            x: 12
            anchors.bottom: parent.bottom
            height: 3
            width: Math.max(0, (parent.width - 24) * root.tick.undo.fraction)
            color: Calm.onFill
        }
    }
}

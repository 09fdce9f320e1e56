import QtQuick
import VadiziRO

// One step under "Also late" or "Coming up": a tick, the title and when and
// whose it is; a divider under it, inset past the tick. The row is the Tab
// stop: Space or Return ticks it, and a reader meets one list item with the
// action "Done" (the tick itself is no element of its own).
AccessibleRow {
    id: root
    objectName: "comingRow_" + step.stepId
    required property goalStepLine step
    signal tick()
    width: parent ? parent.width : 0
    implicitHeight: Math.max(44, texts.implicitHeight) + 1
    spokenName: step.spoken
    // Also what a focus change is reported on.
    Accessible.name: spokenName
    actionNames: [GoalsWords.done]
    onActionTriggered: root.tick()
    activeFocusOnTab: true
    Keys.onSpacePressed: if (!root.step.done) root.tick()
    Keys.onReturnPressed: if (!root.step.done) root.tick()
    Keys.onEnterPressed: if (!root.step.done) root.tick()

    FocusRing {
        shown: root.activeFocus
        cornerRadius: 12
    }
    Item {
        id: tickButton
        objectName: "tick_" + root.step.stepId
        width: 44
        height: 44
        anchors.verticalCenter: texts.verticalCenter
        TickCircle {
            anchors.centerIn: parent
            done: root.step.done
        }
        MouseArea {
            anchors.fill: parent
            enabled: !root.step.done
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tick()
        }
    }
    Column {
        id: texts
        x: 56
        width: root.width - 56
        topPadding: 8
        bottomPadding: 8
        spacing: 2
        CalmText {
            objectName: "comingTitle_" + root.step.stepId
            width: parent.width
            text: root.step.title
            color: root.step.done ? Calm.slate : Calm.ink
            Accessible.ignored: true
        }
        CalmText {
            width: parent.width
            text: root.step.line
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
    Rectangle {
        x: 56
        y: root.height - 1
        width: root.width - 56
        height: 1
        color: Calm.divider
    }
}

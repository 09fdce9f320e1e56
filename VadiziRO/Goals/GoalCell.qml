import QtQuick
import VadiziRO

// One goal in the grid: its helper's face with the progress ring, the title
// (at most three lines) and the status word; a tap opens the goal.
ActionButton {
    id: root
    required property goalGridEntry goal
    property GoalGridData grid
    readonly property real mark: 56 * Calm.textScale
    objectName: "goalCell_" + goal.key
    implicitHeight: implicitContentHeight
    Accessible.role: Accessible.Button
    Accessible.name: goal.summary
    onClicked: grid.openGoal(goal.key)

    contentItem: Column {
        spacing: 8
        GoalMomentPlayer {
            goalId: root.goal.key
            anchors.horizontalCenter: parent.horizontalCenter
            HelperMark {
                width: root.mark
                height: root.mark
                size: root.mark
                shape: root.goal.helperShape
                colour: root.goal.helperColour
                initial: root.goal.helperInitial
                name: root.goal.helperName
                title: root.goal.title
                facesOn: root.grid.facesOn
                textScale: Calm.textScale
                progress: root.goal.cellFraction
                needsYou: root.goal.needsYou
                paused: false
                done: false
                muted: root.goal.cellMuted
                reduceMotion: Calm.reduceMotion
                ringTrackColour: Calm.ringTrack
                pausedGreyColour: Calm.pausedGrey
                cardColour: Calm.opaqueCard
                cardEdgeColour: Calm.cardEdge
                inkColour: Calm.ink
                Accessible.ignored: true
            }
        }
        CalmText {
            objectName: "goalCellTitle_" + root.goal.key
            width: root.width
            text: root.goal.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
            color: Calm.ink
            Accessible.ignored: true
        }
        StatusWord {
            objectName: "goalCellStatus_" + root.goal.key
            anchors.horizontalCenter: parent.horizontalCenter
            needs: root.goal.needsYou
            symbol: root.goal.statusSymbol
            word: root.goal.statusWord
            Accessible.ignored: true
        }
    }
}

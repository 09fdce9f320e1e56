import QtQuick
import VadiziRO

// What a GoalGridRow shows: the goal's face and ring, then its title, status
// word and due line.
Item {
    id: root
    required property goalGridEntry goal
    required property GoalGridData grid
    implicitHeight: texts.implicitHeight
    GoalMomentPlayer {
        id: face
        y: 12
        goalId: root.goal.key
        HelperMark {
            width: 56
            height: 56
            size: 56
            shape: root.goal.helperShape
            colour: root.goal.helperColour
            initial: root.goal.helperInitial
            name: root.goal.helperName
            title: root.goal.title
            facesOn: root.grid.facesOn
            textScale: Calm.textScale
            progress: root.goal.rowFraction
            needsYou: root.goal.needsYou
            paused: root.goal.paused
            done: root.goal.done
            muted: root.goal.rowMuted
            reduceMotion: Calm.reduceMotion
            ringTrackColour: Calm.ringTrack
            pausedGreyColour: Calm.pausedGrey
            cardColour: Calm.opaqueCard
            cardEdgeColour: Calm.cardEdge
            inkColour: Calm.ink
            Accessible.ignored: true
        }
    }
    Column {
        id: texts
        x: 56 + 14
        y: 12
        width: parent.width - x
        spacing: 4
        CalmText {
            width: parent.width
            text: root.goal.title
            font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
            Accessible.ignored: true
        }
        StatusWord {
            objectName: "goalRowStatus_" + root.goal.key
            needs: root.goal.needsYou
            symbol: root.goal.statusSymbol
            word: root.goal.statusWord
            Accessible.ignored: true
        }
        CalmText {
            objectName: "goalRowDue_" + root.goal.key
            visible: text.length > 0
            width: parent.width
            text: root.goal.dueLine
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
}

import QtQuick
import VadiziRO

// One goal in the list layout: its helper's face and ring, the title and the
// helper's name; a tap opens the goal.
ActionButton {
    id: root
    required property string goalId
    required property string title
    required property string helperName
    required property string helperShape
    required property string helperColour
    required property string helperInitial
    required property int status
    required property double fraction
    required property string progressState
    required property int index
    objectName: "homeGoal_" + goalId
    implicitHeight: Math.max(64, texts.implicitHeight + 24)
    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + helperName
    onClicked: AppModel.home.openGoal(goalId)

    contentItem: Item {
        HelperMark {
            id: mark
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            size: 44
            shape: root.helperShape
            colour: root.helperColour
            initial: root.helperInitial
            name: root.helperName
            title: root.title
            facesOn: AppModel.home.facesOn
            textScale: Calm.textScale
            progress: root.fraction
            needsYou: root.status === HomeGoalsListModel.Needs
            paused: root.status === HomeGoalsListModel.Paused
            done: root.status === HomeGoalsListModel.Done
            muted: root.progressState === "missed"
            reduceMotion: Calm.reduceMotion
            ringTrackColour: Calm.ringTrack
            pausedGreyColour: Calm.pausedGrey
            cardColour: Calm.card
            cardEdgeColour: Calm.cardEdge
            inkColour: Calm.ink
            Accessible.ignored: true
        }
        Column {
            id: texts
            x: mark.x + mark.width + 14
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            CalmText {
                objectName: "homeGoalTitle_" + root.goalId
                width: parent.width
                text: root.title
                Accessible.ignored: true
            }
            CalmText {
                width: parent.width
                text: root.helperName
                font: Calm.subhead
                color: Calm.slate
                Accessible.ignored: true
            }
        }
        Rectangle {
            visible: root.index < AppModel.home.heldGoals.count - 1
            anchors.bottom: parent.bottom
            x: texts.x
            width: parent.width - x
            height: 1
            color: Calm.divider
        }
    }
}

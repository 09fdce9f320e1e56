import QtQuick
import VadiziRO

// A finished or paused goal, read-only: the helper's finished or paused
// face, the title, when it closed, the plan and the goal's messages; under
// them "This goal is finished." or, for a paused goal, "Resume".
Item {
    id: root
    objectName: "closedGoalPage"
    property GoalDestinationData destination
    readonly property goalClosedPage goal: destination.closed
    readonly property bool finished: goal.finished === true

    CalmBackground { anchors.fill: parent }

    Flickable {
        id: scroller
        objectName: "closedGoalScroll"
        width: parent.width
        height: parent.height - foot.height
        contentHeight: content.height + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 16

            Item {
                width: parent.width
                height: 96
                DoneFace {
                    objectName: "closedDoneFace"
                    visible: root.finished
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96
                    height: 96
                    size: 96
                    shape: root.goal.helper.shape || "pebble"
                    colour: root.goal.helper.colour
                    initial: root.goal.helper.initial
                    name: root.goal.helper.name
                    title: root.goal.title
                    facesOn: root.goal.facesOn
                    textScale: Calm.textScale
                    cardColour: Calm.opaqueCard
                    ringTrackColour: Calm.ringTrack
                    Accessible.ignored: true
                }
                PausedFace {
                    objectName: "closedPausedFace"
                    visible: !root.finished
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96
                    height: 96
                    size: 96
                    shape: root.goal.helper.shape || "pebble"
                    colour: root.goal.helper.colour
                    initial: root.goal.helper.initial
                    name: root.goal.helper.name
                    title: root.goal.title
                    facesOn: root.goal.facesOn
                    textScale: Calm.textScale
                    cardColour: Calm.opaqueCard
                    slateColour: Calm.slate
                    pausedGreyColour: Calm.pausedGrey
                    Accessible.ignored: true
                }
            }
            CalmText {
                objectName: "closedTitle"
                width: parent.width
                text: root.goal.title
                font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmText {
                objectName: "closedLine"
                width: parent.width
                text: root.goal.closingLine
                font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
            CalmText {
                objectName: "closedSummary"
                visible: root.goal.hasPlan
                width: parent.width
                text: root.goal.summary
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
            WholePlanList {
                objectName: "closedPlan"
                visible: root.goal.hasPlan
                width: parent.width
                sections: root.goal.sections
            }
            ClosedMessages {
                width: parent.width
                rows: root.destination.messages
            }
        }
    }

    Column {
        id: foot
        objectName: "closedFoot"
        anchors.bottom: parent.bottom
        x: 20
        width: parent.width - 40
        topPadding: 20
        bottomPadding: 20
        spacing: 10
        CalmText {
            objectName: "closedBottomLine"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.goal.bottomLine
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        CalmButton {
            objectName: "closedResume"
            visible: !root.finished
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: GoalsWords.resume
            // One reopening at a time: the button waits while its write runs.
            enabled: !root.destination.resuming
            onClicked: root.destination.resume()
        }
        CalmText {
            objectName: "closedNote"
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.destination.note
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
    }
}

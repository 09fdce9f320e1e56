import QtQuick
import VadiziRO

// "Your goals": the heading with "New goal", then the goals in the order the
// page holds still while the person looks at it, as a list.
Column {
    id: root
    objectName: "homeGoals"
    spacing: 12
    readonly property var texts: AppModel.home.texts

    Item {
        width: root.width
        height: 6 + Math.max(heading.implicitHeight, newGoal.implicitHeight)
        CalmText {
            id: heading
            objectName: "homeGoalsHeading"
            y: 6 + (parent.height - 6 - implicitHeight) / 2
            text: root.texts.yourGoals
            font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
            Accessible.role: Accessible.Heading
        }
        CalmButton {
            id: newGoal
            objectName: "homeNewGoal"
            anchors.right: parent.right
            y: 6
            kind: "quiet"
            symbol: "plus"
            text: root.texts.newGoal
            onClicked: AppModel.home.openNewGoal()
        }
    }
    Item {
        objectName: "homeGoalList"
        width: root.width
        height: list.contentHeight
        visible: AppModel.home.heldGoals.count > 0
        ListSurface {
            anchors.fill: parent
        }
        // A list view, not a repeater: rows that move in the held order move on screen too.
        ListView {
            id: list
            width: parent.width
            height: contentHeight
            interactive: false
            model: AppModel.home.heldGoals
            delegate: HomeGoalRow {
                width: list.width
            }
            displaced: Transition {
                enabled: !Calm.reduceMotion
                NumberAnimation { properties: "y"; duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }
    HomeWinsSlot {
        width: root.width
    }
}

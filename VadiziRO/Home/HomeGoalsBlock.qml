import QtQuick
import VadiziRO

// "Your goals": the heading with "New goal", then the goals in the order the
// page holds still while the person looks at it, as faces in a grid or as a
// list (always a list when `goalsAsList`); under them the line that opens
// the Wins shelf.
Column {
    id: root
    objectName: "homeGoals"
    property bool goalsAsList: false
    spacing: 12

    Item {
        width: root.width
        height: 6 + Math.max(heading.implicitHeight, newGoal.implicitHeight)
        CalmText {
            id: heading
            objectName: "homeGoalsHeading"
            y: 6 + (parent.height - 6 - implicitHeight) / 2
            text: HomeWords.yourGoals
            font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
            Accessible.role: Accessible.Heading
        }
        CalmButton {
            id: newGoal
            objectName: "homeNewGoal"
            anchors.right: parent.right
            y: 6
            kind: Buttons.Kind.Quiet
            symbol: "plus"
            text: HomeWords.newGoal
            onClicked: AppModel.home.openNewGoal()
        }
    }
    GoalGrid {
        id: goals
        width: root.width
        asList: root.goalsAsList
        restAfterFirstFrame: true
    }
    // Under a list that runs past the window's foot the line is below the
    // fold: it comes with the rows that wait.
    Repeater {
        model: goals.rowsWaiting ? 0 : 1
        WinsRow {
            width: parent ? parent.width : 0
        }
    }
}

import QtQuick
import VadiziRO

// One goal in the list arrangement: face and ring as delivered (paused and
// done looks included), then the title, status word and due line.
ActionButton {
    id: root
    required property goalGridEntry goal
    property GoalGridData grid
    objectName: "goalGridRow_" + goal.key
    implicitHeight: Math.max(56, implicitContentHeight) + 24
    Accessible.role: Accessible.Button
    Accessible.name: goal.summary
    onClicked: grid.openGoal(goal.key)

    contentItem: GoalGridRowContent {
        goal: root.goal
        grid: root.grid
    }
}

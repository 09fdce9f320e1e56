pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The goal grid's cells, in its grid layout: a cell for each goal (entering
// in turn on a first launch), then the new-goal tile. The grid makes them
// from this file only in that layout: the home lists its goals.
Flow {
    id: root
    objectName: "goalGridCells"
    width: parent ? parent.width : 0
    required property GoalGridData grid
    property real cellWidth
    // False while the grid turns to its list: the cells go, the tile gives up its name.
    property bool shown: true
    signal full()
    spacing: 12
    // Goals that come, go or trade places move to their cell.
    move: Transition {
        enabled: !Calm.reduceMotion
        NumberAnimation { properties: "x,y"; duration: 450; easing.type: Easing.OutCubic }
    }
    Repeater {
        model: root.shown ? root.grid.goals : null
        delegate: Item {
            id: slot
            required property goalGridEntry goal
            required property int index
            width: root.cellWidth
            // Rows of the grid stand 20 points apart.
            height: cell.implicitHeight + 8
            SteadyList.rowId: "goal/" + goal.key
            FirstLaunchEntrance {
                index: slot.index
                active: root.grid.firstLaunch
                GoalCell {
                    id: cell
                    width: root.cellWidth
                    goal: slot.goal
                    grid: root.grid
                }
            }
        }
    }
    NewGoalTile {
        // One tile per arrangement; only the shown one carries the name.
        objectName: root.shown ? "newGoalTile" : "newGoalTileUnused"
        width: root.cellWidth
        grid: root.grid
        onFull: root.full()
    }
}

import QtQuick
import VadiziRO

// The home page's open goals: a grid of three or two columns, or a list
// (`layout`, from the text size, or the list when `asList`), each goal
// opening its page; then the new-goal tile, which at the goal cap shows the
// count and the full note.
Item {
    id: root
    objectName: "goalGrid"
    property bool asList: false
    property int layout: gridModel.layout
    readonly property GoalGridData grid: gridModel
    readonly property int columns: layout === GoalGridData.Layout.Two ? 2 : 3
    readonly property real cellWidth: (width - (columns - 1) * 12) / columns
    property bool showFull: false
    // The list's rows that cannot be on the first frame are made after it
    // (the home page).
    property bool restAfterFirstFrame: false
    width: parent ? parent.width : 600
    implicitHeight: layout === GoalGridData.Layout.List ? list.implicitHeight : cells.implicitHeight

    GoalGridData {
        id: gridModel
        area: AppModel.goalsArea
        home: AppModel.home
        asList: root.asList
        themeStep: Calm.typeSize
    }
    // A list row is at least 80 points, with its 1-point rule under it.
    AfterFirstFrame {
        id: later
        item: root
        repeater: listRows
        model: gridModel.goals
        rowHeight: 81
    }

    // Where the full note opens: over the window's content.
    readonly property Item sheetParent: {
        let top = root
        while (top.parent)
            top = top.parent
        return top
    }

    // The grid's cells, made only in the grid layout (the home lists its goals).
    Loader {
        id: cells
        active: root.layout !== GoalGridData.Layout.List
        visible: active
        width: root.width
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        sourceComponent: Flow {
            objectName: "goalGridCells"
            width: root.width
            spacing: 12
            // Goals that come, go or trade places move to their cell.
            move: Transition {
                enabled: !Calm.reduceMotion
                NumberAnimation { properties: "x,y"; duration: 450; easing.type: Easing.OutCubic }
            }
            Repeater {
                model: root.layout !== GoalGridData.Layout.List ? gridModel.goals : null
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
                        active: gridModel.firstLaunch
                        GoalCell {
                            id: cell
                            width: root.cellWidth
                            goal: slot.goal
                            grid: gridModel
                        }
                    }
                }
            }
            NewGoalTile {
                // One tile per arrangement; only the shown one carries the name.
                objectName: root.layout !== GoalGridData.Layout.List ? "newGoalTile" : "newGoalTileUnused"
                width: root.cellWidth
                grid: gridModel
                onFull: root.showFull = true
            }
        }
        // qmllint enable unqualified
    }

    Column {
        id: list
        objectName: "goalGridList"
        visible: root.layout === GoalGridData.Layout.List
        width: root.width
        // Rows made after the first frame take their places at once.
        move: Transition {
            enabled: !Calm.reduceMotion && (!root.restAfterFirstFrame || later.settled)
            NumberAnimation { properties: "y"; duration: 450; easing.type: Easing.OutCubic }
        }
        Repeater {
            id: listRows
            // The home hands the rows the first frame shows, the rest after it.
            model: root.layout !== GoalGridData.Layout.List ? null
                 : root.restAfterFirstFrame ? later.rows : gridModel.goals
            // A row is one point taller than its own, its rule at its foot.
            delegate: GoalGridRow {
                id: entry
                // As wide as the list it stands in.
                width: parent ? parent.width : 0
                height: implicitHeight + 1
                SteadyList.rowId: "goal/" + goal.key
                grid: gridModel // qmllint disable unqualified
                Rectangle {
                    y: entry.height - 1
                    width: entry.width
                    height: 1
                    color: Calm.divider
                }
            }
        }
        Item { width: 1; height: 12 }
        NewGoalTile {
            objectName: root.layout === GoalGridData.Layout.List ? "newGoalTile" : "newGoalTileUnused"
            width: root.width
            grid: gridModel
            onFull: root.showFull = true
        }
    }

    Loader {
        objectName: "fullNoteHost"
        parent: root.sheetParent
        anchors.fill: parent
        active: root.showFull
        z: 100
        // qmllint disable unqualified
        sourceComponent: FullNote {
            text: gridModel.fullNote
            onCloseRequested: root.showFull = false
        }
        // qmllint enable unqualified
    }
}

pragma ComponentBehavior: Bound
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
    // List rows wait for the first frame: the list runs past the window's
    // foot, and what stands under it is below the fold.
    readonly property bool rowsWaiting: layout === GoalGridData.Layout.List && restAfterFirstFrame
                                        && !later.passed && listRows.count < gridModel.count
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

    // The grid's cells, made from their file only in the grid layout (the
    // home lists its goals), so the window's first load does not read them.
    PartLoader {
        id: cells
        wanted: root.layout !== GoalGridData.Layout.List
        visible: wanted
        width: root.width
        part: Qt.resolvedUrl("GoalGridCells.qml")
        props: ({ grid: gridModel, cellWidth: root.cellWidth, shown: root.layout !== GoalGridData.Layout.List })
        Connections {
            target: cells.item
            function onFull() { root.showFull = true }
        }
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
                grid: gridModel
                Rectangle {
                    y: entry.height - 1
                    width: entry.width
                    height: 1
                    color: Calm.divider
                }
            }
        }
        Item { width: 1; height: 12 }
        // The list's own tile, under its last row (the cells have theirs),
        // made with the rows that wait.
        Repeater {
            objectName: "newGoalTileSlot"
            model: root.layout === GoalGridData.Layout.List && !root.rowsWaiting ? 1 : 0
            NewGoalTile {
                width: root.width
                grid: gridModel
                onFull: root.showFull = true
            }
        }
    }

    PartLoader {
        id: fullNote
        objectName: "fullNoteHost"
        parent: root.sheetParent
        anchors.fill: parent
        wanted: root.showFull
        visible: wanted
        z: 100
        part: Qt.resolvedUrl("FullNote.qml")
        props: ({ text: gridModel.fullNote })
        Connections {
            target: fullNote.item
            function onCloseRequested() { root.showFull = false }
        }
    }
}

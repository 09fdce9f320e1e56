import QtQuick
import QtQuick.Shapes
import VadiziRO

// The grid's last tile: a dashed circle with a plus and "New goal" (or
// "Your first goal"); at the goal cap the count of goals, which opens the
// full note instead of the new-goal sheet.
ActionButton {
    id: root
    property GoalGridData grid
    signal full()
    objectName: "newGoalTile"
    implicitHeight: Math.max(44, implicitContentHeight)
    Accessible.role: Accessible.Button
    Accessible.name: grid.tileLabel
    onClicked: {
        if (!grid.newGoal())
            root.full()
    }

    contentItem: Column {
        spacing: 8
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            Accessible.ignored: true
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: Calm.slate
                    strokeWidth: 1.5
                    fillColor: "transparent"
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [5 / 1.5, 4 / 1.5]
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: 28
                        centerY: 28
                        radiusX: 27.25
                        radiusY: 27.25
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
            }
            CalmIcon {
                anchors.centerIn: parent
                symbol: "plus"
                color: Calm.slate
                size: 20 * Calm.textScale
            }
        }
        CalmText {
            objectName: "newGoalTileLabel"
            width: root.width
            horizontalAlignment: Text.AlignHCenter
            text: root.grid.tileLabel
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
}

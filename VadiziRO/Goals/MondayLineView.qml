import QtQuick
import VadiziRO

// On Mondays, a line about last week's done steps, placed under the home
// page's header line. It takes no space when it has nothing to say.
Item {
    id: root
    objectName: "mondayLineView"
    // Given by the page: a first-launch or time-away line shows instead.
    property bool otherLineShowing: false

    visible: lines.mondayLine.length > 0
    width: parent ? parent.width : 400
    implicitHeight: visible ? line.implicitHeight : 0

    GoalCreateLinesData {
        id: lines
        area: AppModel.goalsArea
        otherLineShowing: root.otherLineShowing
    }
    CalmText {
        id: line
        objectName: "mondayLine"
        width: root.width
        text: lines.mondayLine
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.slate
    }
}

import QtQuick
import VadiziRO

// Moving one step to a day picked on a calendar. The calendar opens on the
// step's own day (today for a step without one); "Move it here" closes the
// dialog and hands the move to the model, which shows it at once.
GoalSheetFrame {
    id: root
    objectName: "moveDaySheet"
    property GoalsTabData tab
    property string planId
    property string taskId
    // Taken once, when the dialog opens.
    readonly property goalMoveDay info: tab.moveInfo(planId, taskId)
    title: GoalsWords.moveToADay
    closeLabel: GoalsWords.close
    panelWidth: 420
    panelMinHeight: 540

    Column {
        width: parent.width
        spacing: 16
        CalmText {
            objectName: "moveDayTitle"
            width: parent.width
            text: root.info.title
            font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
        }
        MonthCalendar {
            id: calendar
            objectName: "moveDayCalendar"
            anchors.horizontalCenter: parent.horizontalCenter
            tab: root.tab
            label: GoalsWords.day
            selected: root.info.day
        }
        CalmButton {
            objectName: "moveItHere"
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: GoalsWords.moveItHere
            // The move shows at once; the dialog goes with it.
            onClicked: {
                root.tab.moveTo(root.planId, root.taskId, calendar.selected)
                root.closeRequested()
            }
        }
    }
}

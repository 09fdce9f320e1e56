import QtQuick
import QtQuick.Controls.Basic

SheetSurface {
    property string goalTitle
    title: goalTitle
    GoalSheetHeader { title: parent.goalTitle; status: "Needs you" }
    GoalSheetSteps { steps: [{ title: "Book the flights", day: "Today" }, { title: "Find a hotel", day: "Friday" }] }
    CalmButton { text: "Close" }
}

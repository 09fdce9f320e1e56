import QtQuick
import VadiziRO

// Presents the goal sheets that stand over any screen through the model's
// sheet: the new-goal sheet and the Wins sheet. Each
// showing is built afresh.
Item {
    id: root
    objectName: "goalsSheetHost"
    visible: newGoal.active || wins.active

    Loader {
        id: newGoal
        anchors.fill: parent
        active: AppModel.sheetKind === AppNav.Sheet.NewGoal
        sourceComponent: NewGoalSheet {}
    }
    Loader {
        id: wins
        anchors.fill: parent
        active: AppModel.sheetKind === AppNav.Sheet.Wins
        sourceComponent: WinsSheet {}
    }
}

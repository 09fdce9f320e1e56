import QtQuick
import VadiziRO

// Presents the goal sheets that stand over any screen through the model's
// sheet: the new-goal sheet ("new") and the Wins sheet ("wins"). Each
// showing is built afresh.
Item {
    id: root
    objectName: "goalsSheetHost"
    readonly property string sheet: AppModel.sheet
    visible: newGoal.active || wins.active

    Loader {
        id: newGoal
        anchors.fill: parent
        active: root.sheet === "new"
        sourceComponent: NewGoalSheet {}
    }
    Loader {
        id: wins
        anchors.fill: parent
        active: root.sheet === "wins"
        sourceComponent: WinsSheet {}
    }
}

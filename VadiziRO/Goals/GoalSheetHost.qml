import QtQuick
import VadiziRO

// Presents the sheets one goal's page asks for through the model's sheet:
// adding a step, the goal settings, and the finish sheet of an outcome.
Item {
    id: root
    objectName: "goalSheetHost"
    required property GoalPageData page
    property bool active: true
    readonly property string sheet: AppModel.sheet
    visible: active && (addStep.active || settings.active || finish.active)

    Loader {
        id: addStep
        anchors.fill: parent
        active: root.active && root.sheet === "add/" + root.page.goalId
        sourceComponent: AddStepSheet {
            goalId: root.page.goalId
            onCloseRequested: root.page.closeSheet()
        }
    }
    Loader {
        id: settings
        anchors.fill: parent
        active: root.active && root.sheet === "settings/" + root.page.goalId
        sourceComponent: GoalSettingsSheet {
            goalId: root.page.goalId
            onCloseRequested: root.page.closeSheet()
        }
    }
    Loader {
        id: finish
        anchors.fill: parent
        active: root.active && root.page.finishVia.length > 0
        sourceComponent: GoalFinishSheet {
            goalId: root.page.goalId
            via: root.page.finishVia
            onCloseRequested: root.page.closeFinish()
            onFinished: root.page.closeFinish()
        }
    }
}

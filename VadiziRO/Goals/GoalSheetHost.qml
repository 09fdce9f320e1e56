import QtQuick
import VadiziRO

// Presents the sheets one goal's page asks for through the model's sheet:
// adding a step, the goal settings, and the finish sheet of an outcome.
Item {
    id: root
    objectName: "goalSheetHost"
    required property GoalPageData page
    property bool active: true
    // The page under it is shown; the host may stand elsewhere in the window.
    property bool pageShown: true
    visible: pageShown && active && (addStep.active || settings.active || finish.active)

    Loader {
        id: addStep
        anchors.fill: parent
        active: root.active && AppModel.sheetKind === AppNav.Sheet.AddStep && AppModel.sheetGoalId === root.page.goalId
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        sourceComponent: AddStepSheet {
            goalId: root.page.goalId
            onCloseRequested: root.page.closeSheet()
        }
        // qmllint enable unqualified
    }
    Loader {
        id: settings
        anchors.fill: parent
        active: root.active && AppModel.sheetKind === AppNav.Sheet.GoalSettings
                && AppModel.sheetGoalId === root.page.goalId
        // qmllint disable unqualified
        sourceComponent: GoalSettingsSheet {
            goalId: root.page.goalId
            onCloseRequested: root.page.closeSheet()
        }
        // qmllint enable unqualified
    }
    Loader {
        id: finish
        anchors.fill: parent
        active: root.active && root.page.finishVia.length > 0
        // qmllint disable unqualified
        sourceComponent: GoalFinishSheet {
            goalId: root.page.goalId
            via: root.page.finishVia
            onCloseRequested: root.page.closeFinish()
            onFinished: root.page.closeFinish()
        }
        // qmllint enable unqualified
    }
}

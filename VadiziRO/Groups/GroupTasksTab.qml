pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The Tasks tab of a group page: one card per goal of the open group with
// its tasks, loaded goal after goal while the tab shows, and the new-task
// sheet for the owner and the managers.
Item {
    id: root
    objectName: "groupTasksTab"
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    width: parent ? parent.width : 600
    height: parent ? parent.height : 600

    Component.onCompleted: area.showTasks(true)
    Component.onDestruction: area.showTasks(false)

    function addTaskFor(goalId, goalTitle) {
        newTask.goalId = goalId
        newTask.goalTitle = goalTitle
        newTask.open()
    }

    HelperTabFrame {
        anchors.fill: parent
        objectName: "tasksScroll"
        spacing: 16

        SectionLabel {
            objectName: "tasksLabel"
            text: HelperWords.tasks
            color: Calm.slate
        }
        HelperEmptyState {
            objectName: "tasksNoGoals"
            visible: root.area.goalCount === 0
            width: parent.width
            title: HelperWords.noGoalsTitle
            body: root.area.canAssign ? HelperWords.noGoalsBody : HelperWords.noGoalsShort
        }
        Repeater {
            objectName: "goalCards"
            model: root.area.goalList
            delegate: GoalTasksCard {
                width: parent ? parent.width : 0
                onAddTask: root.addTaskFor(goalId, title)
            }
        }
    }

    NewTaskSheet {
        id: newTask
    }
}

import QtQuick
import VadiziRO

// What stands for a goal id: the open goal page (also before the home
// payload came), the closed goal's page, or, for an id on neither list, a
// note with the way back home. It follows the home payload as it changes.
Item {
    id: root
    objectName: "goalDestination"
    required property string goalId
    readonly property GoalDestinationData destination: destModel
    width: parent ? parent.width : 800
    height: parent ? parent.height : 700

    GoalDestinationData {
        id: destModel
        area: AppModel.goalsArea
        goalId: root.goalId
    }
    // Bound here: written in the object, the name would read as a handler of a signal "screen".
    Binding {
        target: destModel
        property: "onScreen"
        value: root.visible
    }

    // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
    Loader {
        objectName: "destinationOpen"
        anchors.fill: parent
        active: destModel.kind === GoalDestinationData.Kind.Open
        sourceComponent: GoalPage { goalId: root.goalId } // qmllint disable unqualified
    }
    Loader {
        objectName: "destinationClosed"
        anchors.fill: parent
        active: destModel.kind === GoalDestinationData.Kind.Closed
        sourceComponent: ClosedGoalPage { destination: destModel } // qmllint disable unqualified
    }
    Item {
        objectName: "missingGoal"
        visible: destModel.kind === GoalDestinationData.Kind.Missing
        anchors.fill: parent
        CalmBackground { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 16
            CalmText {
                objectName: "missingGoalText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: GoalsWords.goalGone
            }
            CalmButton {
                objectName: "missingGoalHome"
                kind: Buttons.Kind.Primary
                fullWidth: true
                text: GoalsWords.backToHome
                onClicked: destModel.backToHome()
            }
        }
    }
}

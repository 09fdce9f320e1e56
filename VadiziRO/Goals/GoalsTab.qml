import QtQuick
import VadiziRO

// The Goals tab: one plan card per goal that is not archived, in a single
// centred column, with the goals store's loading, failure and absent states.
// The move and add dialogs open over the tab.
Item {
    id: root
    objectName: "goalsTab"
    width: parent ? parent.width : 800
    height: parent ? parent.height : 700
    readonly property GoalsTabData tab: tabModel
    // The dialogs: a step to move ({planId, taskId}) and a plan to add to.
    property var moving: null
    property string addingTo: ""

    // The window's refresh command.
    function refresh() { tabModel.refresh() }

    GoalsTabData { id: tabModel; area: AppModel.goalsArea }

    CalmBackground { anchors.fill: parent }

    Flickable {
        id: scroller
        objectName: "goalsTabScroll"
        anchors.fill: parent
        contentHeight: column.height + 14 + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            objectName: "goalsColumn"
            SteadyList.name: "goals"
            SteadyList.context: 0
            // The padded column is at most 680 points (scaled) wide, centred.
            width: Math.min(scroller.width, 680 * Calm.textScale) - 40
            x: (scroller.width - width) / 2
            y: 14
            spacing: 16

            StateSwitch {
                objectName: "goalsState"
                width: column.width
                store: tabModel.store
                what: GoalsWords.yourGoalsWhat
                absentText: GoalsWords.goalsAbsent
                // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
                // qmllint disable unqualified
                content: Component {
                    Column {
                        width: column.width
                        spacing: 10
                        NoteCard {
                            objectName: "noGoalsNote"
                            visible: tabModel.cardCount === 0
                            width: parent.width
                            text: GoalsWords.noGoals
                            action: GoalsWords.talkAboutAGoal
                            onActed: tabModel.talkAboutGoal()
                        }
                        Repeater {
                            model: tabModel.cards
                            delegate: PlanCard {
                                tab: tabModel
                                width: column.width
                                onAddStep: root.addingTo = card.key
                                onPickDay: taskId => root.moving = { planId: card.key, taskId: taskId }
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    // Tab down the cards brings each control it reaches into view.
    FocusReveal {
        flickable: scroller
    }

    Loader {
        objectName: "moveDayHost"
        anchors.fill: parent
        active: root.moving !== null
        // qmllint disable unqualified
        sourceComponent: MoveDaySheet {
            tab: tabModel
            planId: root.moving ? root.moving.planId : ""
            taskId: root.moving ? root.moving.taskId : ""
            onCloseRequested: root.moving = null
        }
        // qmllint enable unqualified
    }
    Loader {
        objectName: "addTaskHost"
        anchors.fill: parent
        active: root.addingTo.length > 0
        // qmllint disable unqualified
        sourceComponent: AddTaskSheet {
            tab: tabModel
            planId: root.addingTo
            onCloseRequested: root.addingTo = ""
        }
        // qmllint enable unqualified
    }
}

import QtQuick
import VadiziRO

// "Next up": up to three goal steps due today or overdue, each with "Mark
// done", and a way to the goals for the rest.
Column {
    id: root
    objectName: "nextUpSection"
    readonly property var home: AppModel.home
    spacing: 10

    SectionLabel {
        text: HomeWords.nextUp
        color: Calm.slate
    }
    StateSwitch {
        width: root.width
        store: root.home.goalsStore
        what: HomeWords.yourGoalsWhat
        absentText: HomeWords.goalsAbsent
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        content: Component {
            Column {
                width: root.width
                NoteCard {
                    objectName: "nextUpNothing"
                    visible: root.home.nextUp.count === 0
                    width: parent.width
                    text: HomeWords.nothingDue
                    action: HomeWords.seeAllGoals
                    onActed: root.home.seeAllGoals()
                }
                Item {
                    visible: root.home.nextUp.count > 0
                    width: parent.width
                    height: list.contentHeight + more.height
                    ListSurface {
                        anchors.fill: parent
                    }
                    ListView {
                        id: list
                        width: parent.width
                        height: contentHeight
                        interactive: false
                        model: root.home.nextUp
                        delegate: NextUpRow {
                            width: list.width
                        }
                    }
                    ActionButton {
                        id: more
                        objectName: "nextUpMore"
                        visible: root.home.moreDueLine.length > 0
                        y: list.height
                        width: parent.width
                        height: visible ? Math.max(44, implicitContentHeight + 12) : 0
                        Accessible.role: Accessible.Button
                        Accessible.name: root.home.moreDueLine
                        onClicked: root.home.seeAllGoals()
                        contentItem: NextUpMoreContent {
                            line: root.home.moreDueLine
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}

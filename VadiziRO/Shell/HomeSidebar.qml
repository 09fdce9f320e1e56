pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The sidebar of the home layout: Home, the Zurur iv Adoze, the open goals
// with their faces, the groups and Wins; then the update notice and the
// footer. Rows write the home route (through ShellNav); Wins opens its sheet.
Item {
    id: root
    objectName: "homeSidebar"
    Accessible.role: Accessible.List
    Accessible.name: ShellWords.sidebar

    // A goal row is at least 36 points at the normal size, with 2 between rows.
    AfterFirstFrame {
        id: later
        item: root
        rowHeight: 36 * Calm.textScale + 2
    }
    Flickable {
        id: list
        objectName: "sidebarList"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: foot.top
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: rows
            width: list.width
            topPadding: 14
            leftPadding: 10
            rightPadding: 10
            spacing: 2
            Wordmark {
                x: 10
                bottomPadding: 6
            }
            Item { width: 1; height: 6 }
            SidebarRow {
                objectName: "row_home"
                width: rows.width - 20
                text: ShellWords.home
                symbol: "house"
                selected: ShellNav.selectionKind === AppNav.Place.Home
                onClicked: ShellNav.choose(AppNav.Place.Home)
            }
            SidebarRow {
                objectName: "row_chief"
                width: rows.width - 20
                text: ShellNav.chiefName
                count: ShellNav.chiefCount
                label: ShellNav.chiefLabel
                selected: ShellNav.selectionKind === AppNav.Place.Chief
                onClicked: ShellNav.choose(AppNav.Place.Chief)
                mark: ChiefMark {
                    size: 20
                    anchors.centerIn: parent
                    fillColour: Calm.chiefMarkFill
                    inkColour: Calm.chiefMarkInk
                }
            }
            CalmText {
                wrapMode: Text.NoWrap
                objectName: "goalsHeader"
                visible: ShellNav.goals.length > 0
                x: 10
                topPadding: 14
                bottomPadding: 4
                text: ShellWords.yourGoals
                textFormat: Text.PlainText
                font: Calm.eyebrow
                color: Calm.slate
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            // The goals that can be on the first frame, then the rest after it.
            Repeater {
                model: Math.min(ShellNav.goals.length, later.firstRows)
                SidebarGoalRow {
                    required property int index
                    width: rows.width - 20
                    goal: ShellNav.goals[index] ?? ({})
                }
            }
            Repeater {
                model: later.passed ? Math.max(0, ShellNav.goals.length - later.firstRows) : 0
                SidebarGoalRow {
                    required property int index
                    width: rows.width - 20
                    goal: ShellNav.goals[later.firstRows + index] ?? ({})
                }
            }
            PageHost {
                objectName: "groupsSection"
                width: rows.width - 20
                height: implicitHeight
                page: "groupsSection"
            }
            Item { width: 1; height: 10 }
            SidebarRow {
                objectName: "row_wins"
                width: rows.width - 20
                text: ShellWords.wins
                symbol: "trophy"
                onClicked: ShellNav.openWins()
            }
        }
    }
    Column {
        id: foot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        PageHost {
            objectName: "updateChip"
            width: parent.width
            height: implicitHeight
            page: "updateChip"
        }
        SidebarFooter {
            width: parent.width
        }
    }
}

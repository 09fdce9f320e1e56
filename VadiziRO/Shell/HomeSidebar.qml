import QtQuick
import VadiziRO

// The sidebar of the home layout: Home, the Zurur iv Adoze, the open goals
// with their faces, the groups and Wins; then the update notice and the
// footer. Rows write the home route (through ShellNav); Wins opens its sheet.
SidebarFrame {
    id: root
    objectName: "homeSidebar"

    // A goal row is at least 36 points at the normal size, with 2 between rows.
    AfterFirstFrame {
        id: later
        item: root
        repeater: goalRows
        model: ShellNav.goals
        rowHeight: 36 * Calm.textScale + 2
    }
    // Goal rows left for after the first frame: what follows them is below the fold.
    groupsWait: !later.passed && later.firstRows < ShellNav.goals.count
    SidebarRow {
        objectName: "row_home"
        width: root.rowWidth
        text: ShellWords.home
        symbol: "house"
        selected: ShellNav.selectionKind === AppNav.Place.Home
        onClicked: ShellNav.choose(AppNav.Place.Home)
    }
    SidebarRow {
        id: chiefRow
        objectName: "row_chief"
        width: root.rowWidth
        text: ShellNav.chiefName
        count: ShellNav.chiefCount
        label: ShellNav.chiefLabel
        selected: ShellNav.selectionKind === AppNav.Place.Chief
        onClicked: ShellNav.choose(AppNav.Place.Chief)
        mark: ChiefMark {
            size: 20
            x: chiefRow.markX(width)
            anchors.verticalCenter: parent.verticalCenter
            fillColour: Calm.chiefMarkFill
            inkColour: Calm.chiefMarkInk
        }
    }
    CalmText {
        wrapMode: Text.NoWrap
        objectName: "goalsHeader"
        visible: ShellNav.goals.count > 0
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
    // The goals that can be on the first frame, then the rest after it: the
    // rows below the fold are not made before it.
    Repeater {
        id: goalRows
        model: later.rows
        SidebarGoalRow {
            required goalId
            required title
            required word
            required needs
            required label
            required helperShape
            required helperColour
            required helperInitial
            required helperName
            required faceStatus
            // As wide as the column of rows it stands in.
            width: parent ? parent.width : 0
        }
    }

    lastRows: [
        Item { width: 1; height: 10 },
        SidebarRow {
            objectName: "row_wins"
            width: root.rowWidth
            text: ShellWords.wins
            symbol: "trophy"
            onClicked: ShellNav.openWins()
        }
    ]
    foot: SidebarFooter {
        width: root.width
    }
}

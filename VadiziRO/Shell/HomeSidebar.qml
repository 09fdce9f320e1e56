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
        rowHeight: 36 * Calm.textScale + 2
    }
    SidebarRow {
        objectName: "row_home"
        width: root.rowWidth
        text: ShellWords.home
        symbol: "house"
        selected: ShellNav.selectionKind === AppNav.Place.Home
        onClicked: ShellNav.choose(AppNav.Place.Home)
    }
    SidebarRow {
        objectName: "row_chief"
        width: root.rowWidth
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
    // The goals that can be on the first frame, then the rest after it. A
    // bound component cannot be made by a delegate's Loader, so the rows read
    // their slot unbound.
    // qmllint disable unqualified
    Repeater {
        id: goalRows
        model: ShellNav.goals
        Loader {
            id: slot
            required property int index
            required property string goalId
            required property string title
            required property string word
            required property bool needs
            required property string label
            required property string helperShape
            required property string helperColour
            required property string helperInitial
            required property string helperName
            required property string faceStatus
            width: root.rowWidth
            active: index < later.firstRows || later.passed
            visible: active
            sourceComponent: SidebarGoalRow {
                goalId: slot.goalId
                title: slot.title
                word: slot.word
                needs: slot.needs
                label: slot.label
                helperShape: slot.helperShape
                helperColour: slot.helperColour
                helperInitial: slot.helperInitial
                helperName: slot.helperName
                faceStatus: slot.faceStatus
            }
        }
    }
    // qmllint enable unqualified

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

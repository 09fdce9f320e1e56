import QtQuick
import VadiziRO

// A goal's row in the home sidebar: its face, title, word and label; it
// opens the goal's page.
SidebarRow {
    id: row
    // One of ShellNav.goals.
    property var goal: ({})
    objectName: "row_goal_" + goal.id
    text: goal.title ?? ""
    // Two lines at the normal size; a person who asked for
    // bigger text reads the whole title.
    maxLines: Calm.textScale > 1 ? 0 : 2
    detail: goal.word ?? ""
    detailColor: goal.needs ? Calm.jadeText : Calm.slate
    label: goal.label ?? ""
    selected: ShellNav.selectionKind === AppNav.Place.Goal && ShellNav.selectionId === goal.id
    onClicked: ShellNav.choose(AppNav.Place.Goal, goal.id)
    mark: CompactFace {
        anchors.centerIn: parent
        size: 24
        shape: row.goal.shape ?? ""
        colour: row.goal.colour ?? ""
        initial: row.goal.initial ?? ""
        name: row.goal.name ?? ""
        title: row.goal.title ?? ""
        status: row.goal.status ?? ""
        facesOn: ShellNav.facesOn
        textScale: Calm.textScale
        ringTrackColour: Calm.ringTrack
        jadeColour: Calm.jade
        cardColour: Calm.card
    }
}

import QtQuick
import VadiziRO

// A goal's row in the home sidebar (one row of ShellNav.goals): its face,
// title, word and label; it opens the goal's page.
SidebarRow {
    id: row
    property string goalId
    property string title
    property string word
    property bool needs: false
    property string helperShape
    property string helperColour
    property string helperInitial
    property string helperName
    property string faceStatus
    objectName: "row_goal_" + goalId
    text: title
    // Two lines at most, at every text size; the page has the whole title.
    maxLines: 2
    markWidth: 24
    // The word under the title, one point below it.
    underTitleHeight: word.length > 0 ? wordLine.implicitHeight + 1 : 0
    underTitle: CalmText {
        id: wordLine
        visible: row.word.length > 0
        x: row.underTitleX
        y: row.underTitleY
        width: row.underTitleWidth
        wrapMode: Text.NoWrap
        text: row.word
        textFormat: Text.PlainText
        font: Calm.footnote
        color: row.needs ? Calm.jadeText : Calm.slate
        elide: Text.ElideRight
    }
    selected: ShellNav.selectionKind === AppNav.Place.Goal && ShellNav.selectionId === goalId
    onClicked: ShellNav.choose(AppNav.Place.Goal, goalId)
    mark: CompactFace {
        x: row.markX(width)
        anchors.verticalCenter: parent.verticalCenter
        // Grows with the title beside it.
        size: 24 * Calm.textScale
        shape: row.helperShape
        colour: row.helperColour
        initial: row.helperInitial
        name: row.helperName
        title: row.title
        status: row.faceStatus
        facesOn: ShellNav.facesOn
        textScale: Calm.textScale
        ringTrackColour: Calm.ringTrack
        jadeColour: Calm.jade
        cardColour: Calm.card
    }
}

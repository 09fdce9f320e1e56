import QtQuick
import VadiziRO

// The goal's sections, top to bottom: header, members, guard card, first
// note, top card, and coming up with the whole plan.
Column {
    id: root
    objectName: "goalSummaryColumn"
    required property GoalPageData page
    property var scrollToQuestion: null
    spacing: 18

    GoalHeader { page: root.page; width: parent.width }
    GoalMembersLine { page: root.page; width: parent.width }
    GoalGuardCard {
        page: root.page
        visible: root.page.guardCard.shown || false
        width: parent.width
    }
    GoalFirstNoteCard {
        page: root.page
        visible: root.page.firstNote.shown || false
        width: parent.width
    }
    GoalTopCard {
        page: root.page
        scrollToQuestion: root.scrollToQuestion
        width: parent.width
    }
    GoalComingUp {
        page: root.page
        visible: root.page.plan.shown || false
        width: parent.width
    }
}

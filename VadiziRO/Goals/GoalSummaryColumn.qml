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

    // The frames of the top card and the step rows in `target`, by row key.
    function frames(target) {
        const into = {}
        into["top/" + page.goalId] = topCard.mapToItem(target, 0, 0, topCard.width, topCard.height)
        if (comingUp.visible)
            comingUp.frames(target, into)
        return into
    }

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
        id: topCard
        page: root.page
        scrollToQuestion: root.scrollToQuestion
        width: parent.width
    }
    GoalComingUp {
        id: comingUp
        page: root.page
        visible: root.page.plan.shown || false
        width: parent.width
    }
}

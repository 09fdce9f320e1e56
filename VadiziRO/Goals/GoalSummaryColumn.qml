import QtQuick
import VadiziRO

// The goal's sections, top to bottom: header, members, guard card, first
// note, top card, and coming up with the whole plan.
Column {
    id: root
    objectName: "goalSummaryColumn"
    required property GoalPageData page
    readonly property goalPageGuard guardCard: page.guardCard
    readonly property goalPageFirstNote firstNote: page.firstNote
    readonly property goalPagePlan plan: page.plan
    signal questionAsked()
    spacing: 18

    // Adds the top card's and the step rows' keys and frames in `target`.
    function frames(target, keys, rects) {
        keys.push("top/" + page.goalId)
        rects.push(topCard.mapToItem(target, 0, 0, topCard.width, topCard.height))
        if (comingUp.visible)
            comingUp.frames(target, keys, rects)
    }

    GoalHeader { page: root.page; width: parent.width }
    GoalMembersLine { page: root.page; width: parent.width }
    GoalGuardCard {
        page: root.page
        visible: root.guardCard.shown
        width: parent.width
    }
    GoalFirstNoteCard {
        page: root.page
        visible: root.firstNote.shown
        width: parent.width
    }
    GoalTopCard {
        id: topCard
        page: root.page
        onQuestionAsked: root.questionAsked()
        width: parent.width
    }
    GoalComingUp {
        id: comingUp
        page: root.page
        visible: root.plan.shown
        width: parent.width
    }
}

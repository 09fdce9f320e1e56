pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Under the top card: "Also late" and "Coming up" with their step rows,
// "Add a step" and the whole-plan fold. Absent while the plan is drafted.
Column {
    id: root
    objectName: "goalComingUp"
    required property GoalPageData page
    readonly property goalPagePlan plan: page.plan
    spacing: 18

    // Adds each step row's key and frame in `target`.
    function frames(target, keys, rects) {
        for (const rows of [lateRows, comingRows]) {
            for (let i = 0; i < rows.count; ++i) {
                const row = rows.itemAt(i) as ComingRow
                if (row) {
                    keys.push(row.step.key)
                    rects.push(row.mapToItem(target, 0, 0, row.width, row.height))
                }
            }
        }
    }

    Column {
        objectName: "alsoLate"
        visible: root.plan.hasLate
        width: parent.width
        SectionLabel { text: GoalsWords.alsoLate; color: Calm.slate }
        Repeater {
            id: lateRows
            model: root.page.late
            delegate: ComingRow {
                    onTick: root.page.markDone(step.stepId, "")
            }
        }
    }
    Column {
        objectName: "comingUp"
        width: parent.width
        SectionLabel { text: GoalsWords.comingUp; color: Calm.slate }
        CalmText {
            objectName: "comingUpNote"
            visible: root.plan.note.length > 0
            width: parent.width
            topPadding: 8
            bottomPadding: 8
            text: root.plan.note
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        Repeater {
            id: comingRows
            model: root.page.coming
            delegate: ComingRow {
                    onTick: root.page.markDone(step.stepId, "")
            }
        }
        Item {
            visible: root.plan.addStep
            width: 1
            height: 6
        }
        CalmButton {
            objectName: "addStep"
            visible: root.plan.addStep
            kind: Buttons.Kind.Quiet
            symbol: "plus"
            text: GoalsWords.addAStep
            onClicked: root.page.openAddStep()
        }
        CalmButton {
            objectName: "wholePlanToggle"
            visible: root.plan.hasPlan
            kind: Buttons.Kind.Quiet
            text: root.page.wholePlanOpen ? GoalsWords.hideTheWholePlan : GoalsWords.seeTheWholePlan
            Accessible.description: root.page.wholePlanOpen ? GoalsWords.expanded : GoalsWords.collapsed
            onClicked: root.page.wholePlanOpen = !root.page.wholePlanOpen
        }
        // The whole plan unfolds and folds over 0.2 s (at once with reduce motion).
        Item {
            id: fold
            objectName: "wholePlanFold"
            readonly property bool open: root.page.wholePlanOpen && root.plan.hasPlan
            property real openness: open ? 1 : 0
            Behavior on openness {
                enabled: !Calm.reduceMotion
                NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
            }
            visible: openness > 0
            clip: openness < 1
            width: parent.width
            height: Math.round((wholePlan.implicitHeight + 6) * openness)
            WholePlanList {
                id: wholePlan
                y: 6
                width: parent.width
                opacity: fold.openness
                sections: root.plan.sections
            }
        }
    }
}

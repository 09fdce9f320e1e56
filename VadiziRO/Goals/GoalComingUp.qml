import QtQuick
import VadiziRO

// Under the top card: "Also late" and "Coming up" with their step rows,
// "Add a step" and the whole-plan fold. Absent while the plan is drafted.
Column {
    id: root
    objectName: "goalComingUp"
    required property GoalPageData page
    readonly property var plan: page.plan
    spacing: 18

    // Adds each step row's frame in `target` under its key.
    function frames(target, into) {
        for (const rows of [lateRows, comingRows]) {
            for (let i = 0; i < rows.count; ++i) {
                const row = rows.itemAt(i)
                if (row)
                    into[row.row.key] = row.mapToItem(target, 0, 0, row.width, row.height)
            }
        }
    }

    Column {
        objectName: "alsoLate"
        visible: root.plan.hasLate || false
        width: parent.width
        SectionLabel { text: "Also late"; color: Calm.slate }
        Repeater {
            id: lateRows
            model: root.page.late
            delegate: ComingRow {
                    onTick: root.page.markDone(row.stepId, "")
            }
        }
    }
    Column {
        objectName: "comingUp"
        width: parent.width
        SectionLabel { text: "Coming up"; color: Calm.slate }
        CalmText {
            objectName: "comingUpNote"
            visible: (root.plan.note || "").length > 0
            width: parent.width
            topPadding: 8
            bottomPadding: 8
            text: root.plan.note || ""
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
            color: Calm.slate
        }
        Repeater {
            id: comingRows
            model: root.page.coming
            delegate: ComingRow {
                    onTick: root.page.markDone(row.stepId, "")
            }
        }
        Item {
            visible: root.plan.addStep || false
            width: 1
            height: 6
        }
        CalmButton {
            objectName: "addStep"
            visible: root.plan.addStep || false
            kind: "quiet"
            symbol: "plus"
            text: "Add a step"
            onClicked: root.page.openAddStep()
        }
        CalmButton {
            objectName: "wholePlanToggle"
            visible: root.plan.hasPlan || false
            kind: "quiet"
            text: root.page.wholePlanOpen ? "Hide the whole plan" : "See the whole plan"
            Accessible.description: root.page.wholePlanOpen ? "Expanded" : "Collapsed"
            onClicked: root.page.wholePlanOpen = !root.page.wholePlanOpen
        }
        Item {
            visible: root.page.wholePlanOpen && (root.plan.hasPlan || false)
            width: 1
            height: 6
        }
        WholePlanList {
            visible: root.page.wholePlanOpen && (root.plan.hasPlan || false)
            width: parent.width
            sections: root.plan.sections || []
        }
    }
}

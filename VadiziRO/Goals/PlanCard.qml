pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One goal's plan on the Goals tab: title, progress and due summary, bar,
// open steps grouped from overdue to undated, done steps on request, and
// "Add a step".
Item {
    id: root
    required property goalPlanCard card
    property GoalsTabData tab
    // Done steps listed (kept while the plan stays on the tab).
    property bool showDone: false
    signal addStep()
    signal pickDay(string taskId)
    objectName: "planCard_" + card.key
    SteadyList.rowId: "plan/" + card.key
    implicitHeight: stack.height + 36

    CardSurface {
        anchors.fill: parent
        radius: 24
    }
    Column {
        id: stack
        x: 18
        y: 18
        width: root.width - 36
        spacing: 12

        CalmText {
            objectName: "planShortName_" + root.card.key
            visible: root.card.shortName.length > 0
            width: parent.width
            text: root.card.shortName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Calm.eyebrow
            color: Calm.jadeText
        }
        CalmText {
            objectName: "planTitle_" + root.card.key
            width: parent.width
            text: root.card.title
            readonly property font base: Calm.font(Calm.Light, Calm.Title, 24, Calm.textScale)
            font: Qt.font({ family: base.family, weight: base.weight, pixelSize: base.pixelSize,
                            letterSpacing: -0.48 })
            Accessible.role: Accessible.Heading
        }
        CalmText {
            objectName: "planSummary_" + root.card.key
            visible: text.length > 0
            width: parent.width
            text: root.card.summary
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        Rectangle {
            objectName: "planBar_" + root.card.key
            width: parent.width
            height: 4
            radius: 2
            color: Calm.ringTrack
            Accessible.role: Accessible.ProgressBar
            Accessible.name: GoalsWords.progress
            Accessible.description: root.card.progressLine
            Rectangle {
                objectName: "planBarFill_" + root.card.key
                width: parent.width * root.card.fraction
                height: parent.height
                radius: 2
                color: root.card.missed ? Calm.pausedGrey : Calm.jade
            }
        }
        Repeater {
            model: root.card.groups
            delegate: Column {
                id: group
                required property goalStepGroup modelData
                objectName: "planGroup_" + root.card.key + "_" + modelData.bucket
                width: stack.width
                Item {
                    width: parent.width
                    height: header.implicitHeight + 10
                    CalmText {
                        wrapMode: Text.NoWrap
                        id: header
                        objectName: "groupHeader_" + root.card.key + "_" + group.modelData.bucket
                        y: 8
                        text: group.modelData.title
                        textFormat: Text.PlainText
                        font: Calm.eyebrow
                        color: group.modelData.alert ? Calm.alert : Calm.slate
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }
                Repeater {
                    model: group.modelData.rows
                    delegate: Column {
                        id: entry
                        required property goalStepRow modelData
                        required property int index
                        width: group.width
                        TaskRow {
                            width: parent.width
                            tab: root.tab
                            planId: root.card.key
                            step: entry.modelData
                            onPickDay: root.pickDay(entry.modelData.key)
                        }
                        Rectangle {
                            visible: entry.index < group.modelData.rows.length - 1
                            x: 50
                            width: parent.width - 50
                            height: 1
                            color: Calm.divider
                        }
                    }
                }
            }
        }
        CalmButton {
            objectName: "planDoneToggle_" + root.card.key
            visible: root.card.doneCount > 0
            kind: Buttons.Kind.Quiet
            text: root.showDone ? GoalsWords.hideDoneSteps : root.card.showDoneLabel
            onClicked: root.showDone = !root.showDone
        }
        Repeater {
            model: root.showDone ? root.card.done : []
            delegate: TaskRow {
                required property goalStepRow modelData
                width: stack.width
                tab: root.tab
                planId: root.card.key
                step: modelData
                onPickDay: root.pickDay(modelData.key)
            }
        }
        CalmButton {
            objectName: "planAddStep_" + root.card.key
            kind: Buttons.Kind.Quiet
            symbol: "plus"
            text: GoalsWords.addAStep
            onClicked: root.addStep()
        }
    }
}

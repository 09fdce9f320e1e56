pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A run waiting for the person's verdict: what it did, what it staged, and
// "Looks right" or "Not right".
Rectangle {
    id: row
    required property var modelData
    readonly property var area: AppModel.learning
    readonly property string run: modelData.run
    objectName: "review_" + run
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: Calm.mist
    Accessible.role: Accessible.Grouping
    Accessible.name: modelData.line

    Column {
        id: column
        x: 10
        y: 10
        width: row.width - 20
        spacing: 6

        LearningLine {
            objectName: "reviewLine_" + row.run
            text: row.modelData.line
            font: Calm.body
        }
        Repeater {
            model: row.modelData.stepLines
            LearningLine {
                required property string modelData
                width: column.width
                text: modelData
                font: Calm.footnote
                color: Calm.slate
            }
        }
        LearningLine {
            objectName: "reviewNothing_" + row.run
            visible: row.modelData.staged.length === 0
            text: LearningWords.itStagedNothing
            font: Calm.footnote
            color: Calm.slate
        }
        Repeater {
            model: row.modelData.staged
            LearningLine {
                required property string modelData
                width: column.width
                text: modelData
                font: Calm.footnote
                color: Calm.slate
            }
        }
        Flow {
            width: parent.width
            spacing: 10
            enabled: row.area.skillBusy === "" && !AppModel.locked
            CalmButton {
                objectName: "reviewOk_" + row.run
                kind: Buttons.Kind.Primary
                font: Calm.subheadStrong
                text: row.area.skillBusy === row.modelData.okKey ? LearningWords.saving : LearningWords.looksRight
                onClicked: row.area.judgeRun(row.run, true)
            }
            CalmButton {
                objectName: "reviewNot_" + row.run
                kind: Buttons.Kind.Secondary
                font: Calm.subheadStrong
                text: row.area.skillBusy === row.modelData.notKey ? LearningWords.saving : LearningWords.notRight
                onClicked: row.area.judgeRun(row.run, false)
            }
        }
    }
}

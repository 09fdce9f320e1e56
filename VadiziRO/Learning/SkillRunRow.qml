pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One of a skill's recent runs: its line with the person's verdict, and a dry
// run's steps.
Column {
    id: row
    required property var modelData
    objectName: "run_" + modelData.run
    // Qt 6.4's repeater may make the row before it has a parent; its lines
    // follow its width, so that width must not come from them.
    width: parent ? parent.width : 0
    spacing: 2

    LearningLine {
        objectName: "runLine_" + row.modelData.run
        text: row.modelData.verdictLine
        font: Calm.footnote
        color: Calm.slate
    }
    Repeater {
        model: row.modelData.dry ? row.modelData.stepLines : []
        LearningLine {
            required property string modelData
            width: row.width
            text: modelData
            font: Calm.footnote
            color: Calm.slate
        }
    }
}

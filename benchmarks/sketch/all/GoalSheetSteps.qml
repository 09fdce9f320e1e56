import QtQuick
import QtQuick.Controls.Basic

Column {
    property var steps: []
    spacing: 4
    Repeater {
        model: parent.steps
        delegate: StepRow {
            required property var modelData
            title: modelData.title
            day: modelData.day
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One section of the rules page: its title, its note and the rules of the
// stages it gathers, in the service's order.
Column {
    id: section
    property string title
    property string note
    property var stages: []
    property int count: 0
    visible: count > 0
    width: parent ? parent.width : 300
    spacing: 8

    SectionLabel {
        text: section.title
    }
    LearningLine {
        text: section.note
        font: Calm.footnote
        color: Calm.slate
    }
    Repeater {
        model: AppModel.learning.rules
        RuleCard {
            shown: section.stages.indexOf(stage) >= 0
        }
    }
}

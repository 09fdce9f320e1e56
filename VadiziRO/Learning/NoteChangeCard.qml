import QtQuick
import VadiziRO

// A line that replaced an earlier one.
LearningCard {
    id: card
    required property string was
    required property string now
    required property string group
    required property string date
    objectName: "change_" + now
    LearningLine {
        text: card.now
    }
    LearningLine {
        text: LearningWords.replaced.arg(card.was)
        font: Calm.subhead
        color: Calm.slate
    }
    LearningLine {
        text: AppModel.learning.changeLine(card.group, card.date)
        font: Calm.footnote
        color: Calm.slate
    }
}

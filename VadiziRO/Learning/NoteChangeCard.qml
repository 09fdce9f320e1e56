import QtQuick
import VadiziRO

// A line that replaced an earlier one.
LearningCard {
    id: card
    required property var change
    objectName: "change_" + change.now
    LearningLine {
        text: card.change.now
    }
    LearningLine {
        text: LearningWords.replaced.arg(card.change.was)
        font: Calm.subhead
        color: Calm.slate
    }
    LearningLine {
        text: AppModel.learning.changeLine(card.change.group, card.change.date)
        font: Calm.footnote
        color: Calm.slate
    }
}

import QtQuick
import VadiziRO

// One rule drawn from the person's corrections, with the answer it waits for:
// turn it off, make it a rule or not, or turn a paused one back on.
LearningCard {
    id: card
    required property string ruleId
    required property string statement
    required property string why
    required property int stage
    required property int signalCount
    // Each section lists every rule and shows those of its stages; the copies
    // it hides carry no names, so a name finds the card on screen.
    property bool shown: true
    readonly property string tag: shown ? ruleId : ""
    visible: shown
    readonly property var area: AppModel.learning
    readonly property bool saving: area.ruleBusy === ruleId
    readonly property bool canAct: area.ruleBusy === "" && !AppModel.locked
    objectName: tag ? "rule_" + tag : ""
    Accessible.role: Accessible.Grouping
    Accessible.name: statement

    LearningLine {
        objectName: card.tag ? "ruleStatement_" + card.tag : ""
        text: card.statement
        font: card.stage === RulesListModel.Active ? Calm.bodyStrong : Calm.body
    }
    LearningLine {
        text: card.why
        font: Calm.footnote
        color: Calm.slate
    }
    LearningLine {
        objectName: card.tag ? "ruleCount_" + card.tag : ""
        text: AppModel.learning.ruleCountLine(card.signalCount)
        font: Calm.footnote
        color: Calm.slate
    }
    Row {
        visible: card.stage === RulesListModel.Active || card.stage === RulesListModel.Offered
                 || card.stage === RulesListModel.Paused
        spacing: 10
        CalmButton {
            objectName: card.tag ? "ruleOff_" + card.tag : ""
            visible: card.stage === RulesListModel.Active
            kind: Buttons.Kind.Secondary
            text: card.saving ? LearningWords.turningOff : LearningWords.turnOff
            enabled: card.canAct
            onClicked: card.area.decideRule(card.ruleId, false)
        }
        CalmButton {
            objectName: card.tag ? "ruleAccept_" + card.tag : ""
            visible: card.stage === RulesListModel.Offered
            kind: Buttons.Kind.Primary
            text: card.saving ? LearningWords.saving : LearningWords.makeThisARule
            enabled: card.canAct
            onClicked: card.area.decideRule(card.ruleId, true)
        }
        CalmButton {
            objectName: card.tag ? "ruleDecline_" + card.tag : ""
            visible: card.stage === RulesListModel.Offered
            kind: Buttons.Kind.Secondary
            text: LearningWords.noThanks
            enabled: card.canAct
            onClicked: card.area.decideRule(card.ruleId, false)
        }
        CalmButton {
            objectName: card.tag ? "ruleOn_" + card.tag : ""
            visible: card.stage === RulesListModel.Paused
            kind: Buttons.Kind.Secondary
            text: card.saving ? LearningWords.turningOn : LearningWords.turnBackOn
            enabled: card.canAct
            onClicked: card.area.decideRule(card.ruleId, true)
        }
    }
}

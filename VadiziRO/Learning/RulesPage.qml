import QtQuick
import VadiziRO

// The rules the assistant drew from the person's corrections, in four
// sections: in force, waiting for a yes, still learning, and off.
Item {
    id: page
    // The sheet panel names its dialog after it.
    readonly property string title: LearningWords.rulesFromYourCorrections
    objectName: "rulesPage"
    readonly property var area: AppModel.learning
    readonly property var texts: area.rulesTexts
    // Opened on its own it has "Done"; pushed from the learned page it has "Back".
    property bool standalone: true
    signal done()
    anchors.fill: parent

    Component.onCompleted: {
        area.beginRulesPage()
        area.loadRules()
    }

    LearningFrame {
        anchors.fill: parent
        title: page.title
        doneText: page.standalone ? LearningWords.done : LearningWords.back
        onDone: page.done()

        LearningLine {
            objectName: "rulesIntro"
            text: page.texts.intro
            font: Calm.subhead
            color: Calm.slate
        }
        LearningSpinner {
            visible: page.area.rulesState === LearningArea.Showing.Loading
        }
        LearningCard {
            objectName: "rulesFailed"
            visible: page.area.rulesState === LearningArea.Showing.Failed
            LearningLine { text: LearningWords.couldNotReadRules }
        }
        LearningCard {
            objectName: "rulesOff"
            visible: page.area.rulesState === LearningArea.Showing.Off
            LearningLine { text: LearningWords.rulesOff }
        }
        LearningCard {
            objectName: "rulesEmpty"
            visible: page.area.rulesState === LearningArea.Showing.Empty
            LearningLine { text: page.texts.empty }
        }
        RulesSection {
            objectName: "rulesActive"
            visible: page.area.rulesState === LearningArea.Showing.Content && count > 0
            title: LearningWords.active
            note: page.texts.activeNote
            stages: [RulesListModel.Active]
            count: page.texts.active
        }
        RulesSection {
            objectName: "rulesWaiting"
            visible: page.area.rulesState === LearningArea.Showing.Content && count > 0
            title: LearningWords.waitingForYourYes
            note: page.texts.waitingNote
            stages: [RulesListModel.Offered]
            count: page.texts.offered
        }
        RulesSection {
            objectName: "rulesLearning"
            visible: page.area.rulesState === LearningArea.Showing.Content && count > 0
            title: LearningWords.learning
            note: page.texts.learningNote
            stages: [RulesListModel.Learning]
            count: page.texts.learning
        }
        RulesSection {
            objectName: "rulesRetired"
            visible: page.area.rulesState === LearningArea.Showing.Content && count > 0
            title: LearningWords.off
            note: page.texts.offNote
            stages: [RulesListModel.Retired, RulesListModel.Paused]
            count: page.texts.off
        }
        StatusLine {
            objectName: "ruleError"
            width: parent.width
            kind: StatusLine.Problem
            text: page.area.ruleError
            font: Calm.footnote
        }
    }
}

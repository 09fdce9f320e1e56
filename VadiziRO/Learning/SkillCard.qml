pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One taught skill: its name, state and review gate, its controls, the runs
// waiting for a verdict, its versions newest first, and its recent runs.
LearningCard {
    id: card
    required property string slug
    required property string title
    required property bool isOn
    required property string statusLine
    required property string gateLine
    required property string turnBackOnTitle
    required property var needsReview
    required property var shownVersions
    required property var recentRuns
    required property string onKey
    required property string offKey
    readonly property var area: AppModel.learning
    readonly property bool canAct: area.skillBusy === "" && !AppModel.locked
    // "Dry run" (true) or "Run it" (false): the page closes and the conversation opens.
    signal asked(bool dry)
    objectName: "skill_" + slug
    spacing: 10
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    LearningLine {
        objectName: "skillTitle_" + card.slug
        text: card.title
        font: Calm.heading
        Accessible.role: Accessible.Heading
    }
    LearningLine {
        objectName: "skillStatus_" + card.slug
        text: card.statusLine
        font: Calm.subheadStrong
        color: card.isOn ? Calm.jadeText : Calm.slate
    }
    LearningLine {
        objectName: "skillGate_" + card.slug
        visible: text.length > 0
        text: card.gateLine
        font: Calm.footnote
        color: Calm.slate
    }
    Flow {
        objectName: "skillControls_" + card.slug
        visible: card.isOn || card.turnBackOnTitle.length > 0
        width: parent.width
        spacing: 10
        enabled: card.canAct
        CalmButton {
            objectName: "skillDry_" + card.slug
            visible: card.isOn
            kind: Buttons.Kind.Primary
            font: Calm.subheadStrong
            text: LearningWords.dryRun
            onClicked: card.asked(true)
        }
        CalmButton {
            objectName: "skillRun_" + card.slug
            visible: card.isOn
            kind: Buttons.Kind.Secondary
            font: Calm.subheadStrong
            text: LearningWords.runIt
            onClicked: card.asked(false)
        }
        CalmButton {
            objectName: "skillOff_" + card.slug
            visible: card.isOn
            kind: Buttons.Kind.Secondary
            font: Calm.subheadStrong
            text: card.area.skillBusy === card.offKey ? LearningWords.turningOff : LearningWords.turnOff
            onClicked: card.area.turnSkill(card.slug, false)
        }
        CalmButton {
            objectName: "skillOn_" + card.slug
            visible: !card.isOn && card.turnBackOnTitle.length > 0
            kind: Buttons.Kind.Primary
            font: Calm.subheadStrong
            text: card.area.skillBusy === card.onKey ? LearningWords.turningOn : card.turnBackOnTitle
            onClicked: card.area.turnSkill(card.slug, true)
        }
    }
    SectionLabel {
        visible: card.needsReview.length > 0
        text: LearningWords.waitingForYourReview
    }
    Repeater {
        model: card.needsReview
        SkillReviewRow {}
    }
    SectionLabel {
        text: LearningWords.versions
    }
    Repeater {
        model: card.shownVersions
        SkillVersionRow {
            slug: card.slug
        }
    }
    SectionLabel {
        visible: card.recentRuns.length > 0
        text: LearningWords.recentRuns
    }
    Repeater {
        model: card.recentRuns
        SkillRunRow {}
    }
}

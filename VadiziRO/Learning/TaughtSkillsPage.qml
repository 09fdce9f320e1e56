pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The skills the person taught the assistant: one card per skill with its
// versions, the runs waiting for a verdict and the recent runs, and a way to
// teach another task in the conversation.
Item {
    id: page
    // The sheet panel names its dialog after it.
    readonly property string title: LearningWords.skillsYouTaught
    objectName: "taughtSkillsPage"
    readonly property var area: AppModel.learning
    readonly property int showing: area.skillsState
    signal done()
    anchors.fill: parent

    Component.onCompleted: {
        area.beginSkillsPage()
        area.loadSkills()
    }

    // Hands the work to the conversation: the page closes first.
    function teach() {
        page.done()
        AppModel.learning.teachTask()
    }

    LearningFrame {
        anchors.fill: parent
        title: page.title
        onDone: page.done()

        LearningLine {
            objectName: "skillsIntro"
            text: page.area.skillsIntro
            font: Calm.subhead
            color: Calm.slate
        }
        LearningSpinner {
            visible: page.showing === LearningArea.Showing.Loading
        }
        LearningCard {
            objectName: "skillsFailed"
            visible: page.showing === LearningArea.Showing.Failed
            LearningLine { text: LearningWords.couldNotReadSkills }
        }
        LearningCard {
            objectName: "skillsOff"
            visible: page.showing === LearningArea.Showing.Off
            LearningLine { text: LearningWords.skillsOff }
        }
        LearningCard {
            objectName: "skillsEmpty"
            visible: page.showing === LearningArea.Showing.Empty
            spacing: 10
            LearningLine {
                objectName: "skillsEmptyText"
                text: page.area.skillsEmptyText
            }
            CalmButton {
                objectName: "teachTask"
                kind: Buttons.Kind.Secondary
                text: LearningWords.teachATask
                onClicked: page.teach()
            }
        }
        Column {
            objectName: "skillCards"
            visible: page.showing === LearningArea.Showing.Content
            width: parent.width
            spacing: 14
            Repeater {
                model: page.area.skills
                SkillCard {
                    id: skill
                    onAsked: (dry) => {
                        const slug = skill.slug
                        page.done()
                        AppModel.learning.askSkill(slug, dry)
                    }
                }
            }
            CalmButton {
                objectName: "teachAnother"
                kind: Buttons.Kind.Secondary
                text: LearningWords.teachAnotherTask
                onClicked: page.teach()
            }
        }
        StatusLine {
            objectName: "skillError"
            width: parent.width
            kind: StatusLine.Problem
            text: page.area.skillError
            font: Calm.footnote
        }
    }
}

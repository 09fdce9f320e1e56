import QtQuick
import VadiziRO

// The helper's first note about the goal, until "Got it".
CalmCard {
    id: root
    objectName: "goalFirstNote"
    required property GoalPageData page
    readonly property goalPageFirstNote note: page.firstNote
    radius: 22
    opacity: visible ? 1 : 0
    Behavior on opacity { enabled: !Calm.reduceMotion; NumberAnimation { duration: 200 } }
    Column {
        width: parent.width
        spacing: 12
        GoalEyebrow {
            objectName: "goalFirstNoteEyebrow"
            width: parent.width
            text: root.note.eyebrow
        }
        CalmText {
            objectName: "goalFirstNoteText"
            width: parent.width
            text: root.note.text
        }
        CalmButton {
            objectName: "goalGotIt"
            kind: Buttons.Kind.Secondary
            fullWidth: true
            text: GoalsWords.gotIt
            onClicked: root.page.acknowledgeNote()
        }
    }
}

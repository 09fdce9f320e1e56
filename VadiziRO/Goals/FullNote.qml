import QtQuick
import VadiziRO

// The note at the goal cap: why no new goal can start, and "Close".
GoalSheetFrame {
    id: root
    objectName: "fullNote"
    property string text
    title: ""
    closeLabel: GoalsWords.close

    CalmText {
        objectName: "fullNoteText"
        width: parent.width
        text: root.text
        font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
    }
}

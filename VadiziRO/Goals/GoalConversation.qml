import QtQuick
import VadiziRO

// The conversation half of a goal's page, for the window's side-by-side layout.
GoalPageFrame {
    objectName: "goalConversation"
    part: GoalPageData.Part.Conversation
}

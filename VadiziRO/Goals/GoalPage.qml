import QtQuick
import VadiziRO

// A goal's whole page: its sections, then its conversation, with the
// composer under them. The window places it below 900 points; from 900 on it
// places GoalSummary and GoalConversation side by side instead.
GoalPageFrame {
    objectName: "goalPage"
    part: GoalPageData.Part.Whole
}

import QtQuick
import VadiziRO

// The summary half of a goal's page, for the window's side-by-side layout.
GoalPageFrame {
    objectName: "goalSummary"
    part: GoalPageData.Part.Summary
}

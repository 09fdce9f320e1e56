# The Goals folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Goals/GoalPageData.h
    Goals/GoalRowsTypes.h
    Goals/GoalSettingsData.h
)
list(APPEND VADIZIRO_QML
    Goals/AddStepSheet.qml
    Goals/ComingRow.qml
    Goals/DayPickerInPlace.qml
    Goals/GoalBubble.qml
    Goals/GoalComingUp.qml
    Goals/GoalComposer.qml
    Goals/GoalConversation.qml
    Goals/GoalEyebrow.qml
    Goals/GoalFace.qml
    Goals/GoalFinishSheet.qml
    Goals/GoalFirstNoteCard.qml
    Goals/GoalFoot.qml
    Goals/GoalGuardCard.qml
    Goals/GoalHeader.qml
    Goals/GoalHelperSection.qml
    Goals/GoalMembersLine.qml
    Goals/GoalMessageRow.qml
    Goals/GoalMessages.qml
    Goals/GoalOutcomeCard.qml
    Goals/GoalPage.qml
    Goals/GoalPageFrame.qml
    Goals/GoalSettingsSheet.qml
    Goals/GoalSheetFrame.qml
    Goals/GoalSheetHost.qml
    Goals/GoalSummary.qml
    Goals/GoalSummaryColumn.qml
    Goals/GoalTopCard.qml
    Goals/SendingDotsRow.qml
    Goals/TickCircle.qml
    Goals/WholePlanList.qml
)

# The Home folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
)
list(APPEND VADIZIRO_QML
    Home/ChiefChatSlot.qml
    Home/ChiefLineView.qml
    Home/ChiefPage.qml
    Home/ChiefPageHeader.qml
    Home/GlanceRow.qml
    Home/HomeCardSlot.qml
    Home/HomeGoalRow.qml
    Home/HomeGoalsBlock.qml
    Home/HomeHeader.qml
    Home/HomeMondaySlot.qml
    Home/HomeMoreSlot.qml
    Home/HomePage.qml
    Home/HomeRouteSlot.qml
    Home/HomeRowSlot.qml
    Home/HomeSheetSlot.qml
    Home/HomeStack.qml
    Home/HomeWinsSlot.qml
    Home/NeedsYouSection.qml
    Home/NeedsYouTray.qml
    Home/NextEventRow.qml
    Home/NextUpRow.qml
    Home/NextUpSection.qml
    Home/TalkBar.qml
    Home/TodayApprovalSlot.qml
    Home/TodayPage.qml
    Home/YourDayRow.qml
    Home/YourDaySection.qml
)

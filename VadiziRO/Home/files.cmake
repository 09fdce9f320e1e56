# The Home folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Home/ChiefCardData.cpp
    Home/ChiefCardData.h
    Home/ChiefRowData.cpp
    Home/ChiefRowData.h
    Home/HomeWords.h
)
list(APPEND VADIZIRO_QML
    Home/CardEyebrow.qml
    Home/ChiefCard.qml
    Home/ChiefCardRows.qml
    Home/ChiefChatSlot.qml
    Home/ChiefLineView.qml
    Home/ChiefPage.qml
    Home/ChiefPageHeader.qml
    Home/GlanceRow.qml
    Home/HomeFailedNote.qml
    Home/HomeGoalsBlock.qml
    Home/HomeHeader.qml
    Home/HomeMondaySlot.qml
    Home/HomePage.qml
    Home/HomeStack.qml
    Home/InPlaceList.qml
    Home/InPlaceRow.qml
    Home/ItemFace.qml
    Home/NeedsYouSection.qml
    Home/NeedsYouTray.qml
    Home/NextEventRow.qml
    Home/NextUpRow.qml
    Home/NextUpSection.qml
    Home/SpeechTail.qml
    Home/TalkBar.qml
    Home/TodayPage.qml
    Home/YourDayRow.qml
    Home/YourDaySection.qml
)

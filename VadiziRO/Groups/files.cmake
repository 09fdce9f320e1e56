# The Groups folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Groups/GroupPageData.cpp
    Groups/GroupPageData.h
    Groups/GroupWords.cpp
    Groups/GroupWords.h
    Groups/GroupsActivity.cpp
    Groups/GroupsActivity.h
)
list(APPEND VADIZIRO_QML
    Groups/CommunityRules.qml
    Groups/GroupAgentsHost.qml
    Groups/GroupBubble.qml
    Groups/GroupChat.qml
    Groups/GroupChatComposer.qml
    Groups/GroupConfirm.qml
    Groups/GroupMenu.qml
    Groups/GroupMenuPanel.qml
    Groups/GroupPage.qml
    Groups/GroupPageHeader.qml
    Groups/GroupSectionPicker.qml
    Groups/GroupSectionSlot.qml
    Groups/GroupSheet.qml
    Groups/GroupsChrome.qml
    Groups/HeaderButton.qml
    Groups/ModeratedBubble.qml
    Groups/PeoplePanel.qml
    Groups/PersonDot.qml
    Groups/ReportSheet.qml
    Groups/RoleChip.qml
)

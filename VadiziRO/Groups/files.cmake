# The Groups folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Groups/GroupSheetData.h
    Groups/GroupsSidebarData.cpp
    Groups/GroupsSidebarData.h
)
list(APPEND VADIZIRO_QML
    Groups/CalmTextField.qml
    Groups/CreateGroupSheet.qml
    Groups/CreateHelperCard.qml
    Groups/GroupBusyButton.qml
    Groups/GroupProblemLine.qml
    Groups/GroupSheetFrame.qml
    Groups/GroupSheetHeading.qml
    Groups/GroupSwitch.qml
    Groups/GroupsSidebarSection.qml
    Groups/InviteRow.qml
    Groups/InviteRowField.qml
    Groups/InviteSheet.qml
    Groups/KindChoice.qml
    Groups/RoleMenu.qml
    Groups/RoleSegments.qml
)

# The Shell folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Shell/AccountTypes.h
    Shell/AppInfo.cpp
    Shell/AppInfo.h
    Shell/AppModelSingleton.h
    Shell/DraftsTypes.h
    Shell/GoalsTypes.h
    Shell/GroupsTypes.h
    Shell/ConversationTypes.h
    Shell/HomeTypes.h
    Shell/PanelStatus.cpp
    Shell/PanelStatus.h
    Shell/QuitFlow.cpp
    Shell/QuitFlow.h
    Shell/ShellCommands.cpp
    Shell/ShellCommands.h
    Shell/TrayGlyph.cpp
    Shell/TrayGlyph.h
    Shell/LearningTypes.h
    Shell/SignInTypes.h
)
list(APPEND VADIZIRO_QML
    Shell/Main.qml
    Shell/AppMenuBar.qml
    Shell/AppMenuItem.qml
    Shell/PanelCard.qml
    Shell/QuitAlertWindow.qml
    Shell/TrayPanel.qml
    Shell/TrayPanelWindow.qml
)

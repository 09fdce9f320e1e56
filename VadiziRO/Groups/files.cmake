# The Groups folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Groups/AgentFace.cpp
    Groups/AgentFace.h
    Groups/GroupHelpersTypes.h
)
list(APPEND VADIZIRO_QML
    Groups/AddHelperSheet.qml
    Groups/AgentTag.qml
    Groups/DatePopover.qml
    Groups/GoalTasksCard.qml
    Groups/GroupHelperPicker.qml
    Groups/GroupHelpersTab.qml
    Groups/GroupTaskRow.qml
    Groups/GroupTasksTab.qml
    Groups/HelperCard.qml
    Groups/HelperEmptyState.qml
    Groups/HelperSegments.qml
    Groups/HelperSheet.qml
    Groups/HelperSwitch.qml
    Groups/HelperTabFrame.qml
    Groups/NewTaskSheet.qml
    Groups/StateChip.qml
    Groups/TaskDayGrid.qml
    Groups/TaskField.qml
    Groups/TaskPersonDot.qml
    Groups/UnreadableRow.qml
)

# The Controls folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Controls/Announcer.cpp
    Controls/Announcer.h
    Controls/LinkBuilder.cpp
    Controls/LinkBuilder.h
    Controls/StateTexts.cpp
    Controls/StateTexts.h
)
list(APPEND VADIZIRO_QML
    Controls/AnnouncementRegion.qml
    Controls/Avatar.qml
    Controls/CalmBackground.qml
    Controls/CalmButton.qml
    Controls/CalmCard.qml
    Controls/CalmIcon.qml
    Controls/CalmText.qml
    Controls/CardSurface.qml
    Controls/CheckingNote.qml
    Controls/LinkText.qml
    Controls/ListSurface.qml
    Controls/NoteCard.qml
    Controls/OrbMark.qml
    Controls/RefreshNote.qml
    Controls/SectionLabel.qml
    Controls/SkeletonLines.qml
    Controls/StateSwitch.qml
    Controls/Wordmark.qml
)

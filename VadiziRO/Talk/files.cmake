# The Talk folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Talk/ChatStyle.cpp
    Talk/ChatStyle.h
    Talk/ConversationTypes.h
    Talk/EarlierRows.cpp
    Talk/EarlierRows.h
    Talk/ReplyFileCardData.h
    Talk/RoundedPicture.cpp
    Talk/RoundedPicture.h
    Talk/TalkTypes.h
    Talk/TalkWords.h
)
list(APPEND VADIZIRO_QML
    Talk/AttachmentChip.qml
    Talk/BubbleText.qml
    Talk/ChatBubble.qml
    Talk/ChatComposer.qml
    Talk/ChatMessageList.qml
    Talk/ChatRow.qml
    Talk/FileMark.qml
    Talk/GrowingMessageField.qml
    Talk/OutgoingRow.qml
    Talk/ReplyChoiceButtons.qml
    Talk/ReplyFileCard.qml
    Talk/ReplyFileCards.qml
    Talk/SentFiles.qml
    Talk/TalkPage.qml
    Talk/TopFade.qml
    Talk/TurnStopRow.qml
    Talk/TypingIndicator.qml
)

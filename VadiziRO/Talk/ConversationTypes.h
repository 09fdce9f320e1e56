#pragma once
#include "app/conversation/ConversationArea.h"
#include "conversation/ThreadListModel.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// QML reads the conversation through AppModel.conversation; it makes none of its own.
struct ConversationAreaForeign
{
    Q_GADGET
    QML_FOREIGN(ConversationArea)
    QML_NAMED_ELEMENT(ConversationArea)
    QML_UNCREATABLE("Read AppModel.conversation.")
};

struct ThreadListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ThreadListModel)
    QML_NAMED_ELEMENT(ThreadListModel)
    QML_UNCREATABLE("Read AppModel.conversation.messages.")
};

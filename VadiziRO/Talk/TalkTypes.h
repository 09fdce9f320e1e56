#pragma once
#include "app/conversation/ReplyFileInfo.h"
#include "conversation/AttachedFilesModel.h"
#include "conversation/ChatFile.h"
#include "conversation/OutgoingListModel.h"
#include "conversation/ThreadFile.h"

#include <QtQml/qqmlregistration.h>

// The chat's kinds of file the views compare with: ChatFile.Kind.Image, ...
struct ChatFileForeign
{
    Q_GADGET
    QML_FOREIGN(ChatFile)
    QML_NAMED_ELEMENT(ChatFile)
    QML_UNCREATABLE("Only its kinds are read.")
};

// One file of a row, or of a message on its way.
struct ThreadFileForeign
{
    Q_GADGET
    QML_FOREIGN(ThreadFile)
    QML_VALUE_TYPE(threadFile)
};

// What a reply file's card shows: a ReplyFileCardData's info.
struct ReplyFileInfoForeign
{
    Q_GADGET
    QML_FOREIGN(ReplyFileInfo)
    QML_VALUE_TYPE(replyFileInfo)
};

// The person's messages on their way: AppModel.conversation.outgoing.
struct OutgoingListModelForeign
{
    Q_GADGET
    QML_FOREIGN(OutgoingListModel)
    QML_ANONYMOUS
};

// The files going with the next message: AppModel.conversation.attachments.
struct AttachedFilesModelForeign
{
    Q_GADGET
    QML_FOREIGN(AttachedFilesModel)
    QML_ANONYMOUS
};

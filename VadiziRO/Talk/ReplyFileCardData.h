#pragma once
#include "Controls/HandedInputs.h"
#include "app/conversation/ConversationArea.h"
#include "app/conversation/ReplyFileCardState.h"

#include <QtQml/qqmlregistration.h>

// A reply file card's state as QML makes it: over the conversation handed to it
// (AppModel.conversation).
class ReplyFileCardData : public ReplyFileCardState, public HandedArea<ReplyFileCardData, ConversationArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ConversationArea *area READ area WRITE setArea)

public:
    explicit ReplyFileCardData(QObject *parent = nullptr) : ReplyFileCardState(nullptr, parent) { }
};

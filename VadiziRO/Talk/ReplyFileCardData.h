#pragma once
#include "app/root/AppModel.h"
#include "app/conversation/ReplyFileCardState.h"

#include <QtQml/qqmlregistration.h>

// A reply file card's state as QML makes it: over the one AppModel's conversation.
class ReplyFileCardData : public ReplyFileCardState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ReplyFileCardData(QObject *parent = nullptr)
        : ReplyFileCardState(AppModel::shared() ? AppModel::shared()->conversation() : nullptr, parent)
    { }
};

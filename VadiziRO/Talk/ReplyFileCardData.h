#pragma once
#include "app/AppModel.h"
#include "app/ReplyFileCardState.h"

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

#pragma once
#include "app/common/ShownAreas.h"
#include "app/conversation/ReplyFileCardState.h"

#include <QtQml/qqmlregistration.h>

// A reply file card's state as QML makes it: over the window's conversation.
class ReplyFileCardData : public ReplyFileCardState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ReplyFileCardData(QObject *parent = nullptr)
        : ReplyFileCardState(ShownAreas::conversation(), parent)
    { }
};

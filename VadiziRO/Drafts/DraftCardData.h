#pragma once
#include "app/drafts/DraftCardState.h"

#include <QtQml/qqmlregistration.h>

// One draft's card as QML makes it: over the process's one AppModel's drafts.
class DraftCardData : public DraftCardState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DraftCardData(QObject *parent = nullptr);
};

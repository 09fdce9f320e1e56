#pragma once
#include "Controls/HandedInputs.h"
#include "app/drafts/DraftCardState.h"
#include "app/drafts/DraftsArea.h"

#include <QtQml/qqmlregistration.h>

// One draft's card as QML makes it: over the drafts area handed to it (AppModel.drafts).
class DraftCardData : public DraftCardState, public HandedArea<DraftCardData, DraftsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DraftsArea *area READ area WRITE setArea)

public:
    explicit DraftCardData(QObject *parent = nullptr) : DraftCardState(nullptr, parent) { }
};

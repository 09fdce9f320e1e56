#pragma once
#include "Controls/HandedInputs.h"
#include "app/home/ChiefItemState.h"
#include "app/home/HomeArea.h"

#include <QtQml/qqmlregistration.h>

// The assistant's card for one item, as QML makes it: over the home area
// handed to it (AppModel.home).
class ChiefCardData : public ChiefItemState, public HandedArea<ChiefCardData, HomeArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeArea *area READ area WRITE setArea)

public:
    explicit ChiefCardData(QObject *parent = nullptr) : ChiefItemState(nullptr, parent) { }

    // The card is the home's.
    void attach(HomeArea *home) { ChiefItemState::attach(home ? home->chief() : nullptr); }
};

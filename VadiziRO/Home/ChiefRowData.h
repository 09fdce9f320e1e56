#pragma once
#include "Controls/HandedInputs.h"
#include "app/home/ChiefRowState.h"
#include "app/home/HomeArea.h"

#include <QtQml/qqmlregistration.h>

// One of the assistant's rows acted on in place, as QML makes it: over the
// assistant's card of the home area handed to it (AppModel.home).
class ChiefRowData : public ChiefRowState, public HandedArea<ChiefRowData, HomeArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeArea *area READ area WRITE setArea)

public:
    explicit ChiefRowData(QObject *parent = nullptr) : ChiefRowState(nullptr, parent) { }

    // The card is the home's.
    void attach(HomeArea *home) { ChiefRowState::attach(home ? home->chief() : nullptr); }
};

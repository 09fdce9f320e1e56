#pragma once
#include "Controls/HandedInputs.h"
#include "app/home/ChiefItemState.h"
#include "app/home/HomeArea.h"

#include <QtQml/qqmlregistration.h>

// The assistant's card for one item, as QML makes it: over the home area
// handed to it (AppModel.home).
class ChiefCardData : public ChiefItemState, public HandedArea<HomeArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeArea *area READ area WRITE setArea NOTIFY areaChanged)

public:
    explicit ChiefCardData(QObject *parent = nullptr) : ChiefItemState(nullptr, parent) { }

    void setArea(HomeArea *area)
    {
        if (handArea(area))
            Q_EMIT areaChanged();
    }

Q_SIGNALS:
    void areaChanged();

private:
    void takeInputs() override { attach(m_handed ? m_handed->chief() : nullptr); }
};

#pragma once
#include "Controls/HandedInputs.h"
#include "app/home/ChiefRowState.h"
#include "app/home/HomeArea.h"

#include <QtQml/qqmlregistration.h>

// One of the assistant's rows acted on in place, as QML makes it: over the
// assistant's card of the home area handed to it (AppModel.home).
class ChiefRowData : public ChiefRowState, public HandedArea<HomeArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeArea *area READ area WRITE setArea NOTIFY areaChanged)

public:
    explicit ChiefRowData(QObject *parent = nullptr) : ChiefRowState(nullptr, parent) { }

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

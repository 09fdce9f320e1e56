#pragma once
#include "app/home/ChiefRowState.h"

#include <QtQml/qqmlregistration.h>

// One of the assistant's rows acted on in place, as QML makes it.
class ChiefRowData : public ChiefRowState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ChiefRowData(QObject *parent = nullptr);
};

#pragma once
#include "app/home/ChiefItemState.h"

#include <QtQml/qqmlregistration.h>

// The assistant's card for one item, as QML makes it: over the process's one AppModel's home.
class ChiefCardData : public ChiefItemState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ChiefCardData(QObject *parent = nullptr);
};

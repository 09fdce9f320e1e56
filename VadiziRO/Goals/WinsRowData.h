#pragma once
#include "app/root/AppModel.h"
#include "app/goals/WinsRowState.h"

#include <QtQml/qqmlregistration.h>

// The Wins row's model as QML makes it: over the one AppModel.
class WinsRowData : public WinsRowState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WinsRowData(QObject *parent = nullptr) : WinsRowState(AppModel::shared()->goalsArea(), parent) { }
};

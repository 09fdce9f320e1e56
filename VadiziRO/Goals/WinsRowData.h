#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/WinsRowState.h"

#include <QtQml/qqmlregistration.h>

// The Wins row's model as QML makes it: over the goals area handed to it
// (AppModel.goalsArea).
class WinsRowData : public WinsRowState, public HandedArea<WinsRowData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)

public:
    explicit WinsRowData(QObject *parent = nullptr) : WinsRowState(nullptr, parent) { }
};

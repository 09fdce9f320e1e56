#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalsTabState.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the goals area handed to it
// (AppModel.goalsArea).
class GoalsTabData : public GoalsTabState, public HandedArea<GoalsTabData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)

public:
    explicit GoalsTabData(QObject *parent = nullptr) : GoalsTabState(nullptr, parent) { }
};

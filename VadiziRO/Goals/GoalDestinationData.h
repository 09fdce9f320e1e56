#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalDestinationState.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the goals area handed to it
// (AppModel.goalsArea).
class GoalDestinationData : public GoalDestinationState, public HandedArea<GoalDestinationData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)

public:
    explicit GoalDestinationData(QObject *parent = nullptr) : GoalDestinationState(nullptr, parent) { }
};

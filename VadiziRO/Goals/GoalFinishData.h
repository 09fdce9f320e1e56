#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalFinishState.h"

#include <QtQml/qqmlregistration.h>

// The finish view's model as QML makes it: over the goals area handed to it
// (AppModel.goalsArea).
class GoalFinishData : public GoalFinishState, public HandedArea<GoalFinishData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)

public:
    explicit GoalFinishData(QObject *parent = nullptr) : GoalFinishState(nullptr, parent) { }
};

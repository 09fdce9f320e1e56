#pragma once
#include "app/root/AppModel.h"
#include "app/goals/GoalDestinationState.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the process's one AppModel.
class GoalDestinationData : public GoalDestinationState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalDestinationData(QObject *parent = nullptr)
        : GoalDestinationState(AppModel::shared()->goalsArea(), parent)
    { }
};

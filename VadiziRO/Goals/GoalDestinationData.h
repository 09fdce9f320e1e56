#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/GoalDestinationState.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the window's goals area.
class GoalDestinationData : public GoalDestinationState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalDestinationData(QObject *parent = nullptr)
        : GoalDestinationState(ShownAreas::goals(), parent)
    { }
};

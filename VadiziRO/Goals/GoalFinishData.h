#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/GoalFinishState.h"

#include <QtQml/qqmlregistration.h>

// The finish view's model as QML makes it: over the window's goals area.
class GoalFinishData : public GoalFinishState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalFinishData(QObject *parent = nullptr) : GoalFinishState(ShownAreas::goals(), parent) { }
};

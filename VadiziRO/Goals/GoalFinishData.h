#pragma once
#include "app/root/AppModel.h"
#include "app/goals/GoalFinishState.h"

#include <QtQml/qqmlregistration.h>

// The finish view's model as QML makes it: over the one AppModel.
class GoalFinishData : public GoalFinishState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalFinishData(QObject *parent = nullptr) : GoalFinishState(AppModel::shared()->goalsArea(), parent) { }
};

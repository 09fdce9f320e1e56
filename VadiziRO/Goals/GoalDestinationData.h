#pragma once
#include "app/root/AppModel.h"
#include "app/goals/GoalDestinationModel.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the process's one AppModel.
class GoalDestinationData : public GoalDestinationModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalDestinationData(QObject *parent = nullptr)
        : GoalDestinationModel(AppModel::shared()->goalsArea(), parent)
    { }
};

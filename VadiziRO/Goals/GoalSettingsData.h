#pragma once
#include "app/root/AppModel.h"
#include "app/goals/GoalSettingsState.h"

#include <QtQml/qqmlregistration.h>

// The goal settings sheet's model as QML makes it: over the one AppModel.
class GoalSettingsData : public GoalSettingsState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalSettingsData(QObject *parent = nullptr)
        : GoalSettingsState(AppModel::shared()->goalsArea(), parent) { }
};

#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/GoalSettingsState.h"

#include <QtQml/qqmlregistration.h>

// The goal settings sheet's model as QML makes it: over the window's goals area.
class GoalSettingsData : public GoalSettingsState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalSettingsData(QObject *parent = nullptr)
        : GoalSettingsState(ShownAreas::goals(), parent) { }
};

#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalSettingsState.h"

#include <QtQml/qqmlregistration.h>

// The goal settings sheet's model as QML makes it: over the goals area handed
// to it (AppModel.goalsArea).
class GoalSettingsData : public GoalSettingsState, public HandedArea<GoalSettingsData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)

public:
    explicit GoalSettingsData(QObject *parent = nullptr) : GoalSettingsState(nullptr, parent) { }
};

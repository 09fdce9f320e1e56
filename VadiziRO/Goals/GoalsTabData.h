#pragma once
#include "app/root/AppModel.h"
#include "app/goals/GoalsTabState.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the process's one AppModel.
class GoalsTabData : public GoalsTabState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalsTabData(QObject *parent = nullptr) : GoalsTabState(AppModel::shared()->goalsArea(), parent) { }
};

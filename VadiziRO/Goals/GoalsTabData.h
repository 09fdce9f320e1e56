#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/GoalsTabState.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the window's goals area.
class GoalsTabData : public GoalsTabState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalsTabData(QObject *parent = nullptr) : GoalsTabState(ShownAreas::goals(), parent) { }
};

#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalCreateLines.h"

#include <QtQml/qqmlregistration.h>

// The goal lines of one place on a page, as QML makes them: over the goals area
// handed to them (AppModel.goalsArea).
class GoalCreateLinesData : public GoalCreateLines, public HandedArea<GoalCreateLinesData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)

public:
    explicit GoalCreateLinesData(QObject *parent = nullptr) : GoalCreateLines(nullptr, parent) { }
};

#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/GoalCreateLines.h"

#include <QtQml/qqmlregistration.h>

// The goal lines of one place on a page, as QML makes them: over the one goals area.
class GoalCreateLinesData : public GoalCreateLines
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalCreateLinesData(QObject *parent = nullptr) : GoalCreateLines(ShownAreas::goals(), parent)
    { }
};

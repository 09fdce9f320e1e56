#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/NewGoalSheetState.h"

#include <QtQml/qqmlregistration.h>

// One showing of the new-goal sheet as QML makes it: over the window's goals area.
class NewGoalSheetData : public NewGoalSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NewGoalSheetData(QObject *parent = nullptr)
        : NewGoalSheetState(ShownAreas::goals(), ShownAreas::speech(), parent)
    { }
};

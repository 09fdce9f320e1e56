#pragma once
#include "app/root/AppModel.h"
#include "app/goals/NewGoalSheetState.h"

#include <QtQml/qqmlregistration.h>

// One showing of the new-goal sheet as QML makes it: over the one AppModel.
class NewGoalSheetData : public NewGoalSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NewGoalSheetData(QObject *parent = nullptr)
        : NewGoalSheetState(AppModel::shared()->goalsArea(), AppModel::shared()->speech(), parent)
    { }
};

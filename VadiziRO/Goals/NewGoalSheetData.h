#pragma once
#include "app/root/AppModel.h"
#include "app/goals/NewGoalSheetModel.h"

#include <QtQml/qqmlregistration.h>

// One showing of the new-goal sheet as QML makes it: over the one AppModel.
class NewGoalSheetData : public NewGoalSheetModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NewGoalSheetData(QObject *parent = nullptr)
        : NewGoalSheetModel(AppModel::shared()->goalsArea(), AppModel::shared()->speech(), parent)
    { }
};

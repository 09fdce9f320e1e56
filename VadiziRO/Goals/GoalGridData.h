#pragma once
#include "app/AppModel.h"
#include "app/GoalGridModel.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the process's one AppModel.
class GoalGridData : public GoalGridModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalGridData(QObject *parent = nullptr) : GoalGridModel(AppModel::shared(), parent) { }
};

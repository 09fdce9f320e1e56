#pragma once
#include "app/root/AppModel.h"
#include "app/goals/GoalsTabModel.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the process's one AppModel.
class GoalsTabData : public GoalsTabModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalsTabData(QObject *parent = nullptr) : GoalsTabModel(AppModel::shared()->goalsArea(), parent) { }
};

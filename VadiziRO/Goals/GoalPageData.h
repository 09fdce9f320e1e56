#pragma once
#include "app/AppModel.h"
#include "app/GoalPageModel.h"

#include <QtQml/qqmlregistration.h>

// A goal page's model as QML makes it: over the process's one AppModel.
class GoalPageData : public GoalPageModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalPageData(QObject *parent = nullptr) : GoalPageModel(AppModel::shared(), parent) { }
};

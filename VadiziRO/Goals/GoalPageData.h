#pragma once
#include "app/root/AppModel.h"
#include "app/goals/GoalPageState.h"

#include <QtQml/qqmlregistration.h>

// A goal page's model as QML makes it: over the one goals area, with the
// drafts area's undo and the one speech engine.
class GoalPageData : public GoalPageState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoalPageData(QObject *parent = nullptr)
        : GoalPageState(AppModel::shared()->goalsArea(), AppModel::shared()->drafts(), AppModel::shared()->speech(),
                        parent)
    { }
};

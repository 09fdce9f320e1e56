#pragma once
#include "app/common/ShownAreas.h"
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
        : GoalPageState(ShownAreas::goals(), ShownAreas::drafts(), ShownAreas::speech(),
                        parent)
    { }
};

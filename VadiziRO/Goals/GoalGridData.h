#pragma once
#include "Theme/TypeSize.h"
#include "app/common/ShownAreas.h"
#include "app/goals/GoalGridState.h"
#include "app/home/HomeArea.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the window's goals area. The view hands
// it the theme's text-size step (Calm.typeSize).
class GoalGridData : public GoalGridState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int themeStep READ themeStep WRITE setThemeStep NOTIFY layoutChanged)

public:
    explicit GoalGridData(QObject *parent = nullptr)
        : GoalGridState(ShownAreas::goals(), ShownAreas::home()->heldGoals(), parent)
    { }

    int themeStep() const { return textStep() - int(TextSizeStep::large); }
    // The theme's steps start at the standard size, the system's "large".
    void setThemeStep(int step) { setTextStep(int(TextSizeStep::large) + step); }
};

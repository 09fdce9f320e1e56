#pragma once
#include "Controls/HandedInputs.h"
#include "Theme/TypeSize.h"
#include "app/goals/GoalGridState.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"

#include <QtQml/qqmlregistration.h>

// The model as QML makes it: over the goals area and the home's held order
// handed to it (AppModel.goalsArea, AppModel.home). The view hands it the
// theme's text-size step (Calm.typeSize) too.
class GoalGridData : public GoalGridState, public HandedArea<GoalGridData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)
    Q_PROPERTY(HomeArea *home READ home WRITE setHome)
    Q_PROPERTY(int themeStep READ themeStep WRITE setThemeStep NOTIFY layoutChanged)

public:
    explicit GoalGridData(QObject *parent = nullptr) : GoalGridState(nullptr, nullptr, parent) { }

    HomeArea *home() const { return m_home; }
    void setHome(HomeArea *home) { hand(m_home, home); }
    // Takes what it was handed so far: the grid needs the home's held order too.
    void attach(GoalsArea *goals) { GoalGridState::attach(goals, m_home ? m_home->heldGoals() : nullptr); }

    int themeStep() const { return textStep() - int(TextSizeStep::large); }
    // The theme's steps start at the standard size, the system's "large".
    void setThemeStep(int step) { setTextStep(int(TextSizeStep::large) + step); }

private:
    QPointer<HomeArea> m_home;
};

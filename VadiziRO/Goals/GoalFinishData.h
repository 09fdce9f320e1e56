#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalFinishState.h"

#include <QtQml/qqmlregistration.h>

// The finish view's model as QML makes it: over the goals area handed to it
// (AppModel.goalsArea).
class GoalFinishData : public GoalFinishState, public HandedArea<GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea NOTIFY areaChanged)

public:
    explicit GoalFinishData(QObject *parent = nullptr) : GoalFinishState(nullptr, parent) { }

    void setArea(GoalsArea *area)
    {
        if (handArea(area))
            Q_EMIT areaChanged();
    }

Q_SIGNALS:
    void areaChanged();

private:
    void takeInputs() override { attach(m_handed); }
};

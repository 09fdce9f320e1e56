#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/WinsSheetState.h"
#include "home/ClosedGoalsListModel.h"

#include <QtQml/qqmlregistration.h>

// The Wins sheet's (and the Wins row's) model as QML makes it: over the goals
// area handed to it (AppModel.goalsArea).
class WinsSheetData : public WinsSheetState, public HandedArea<WinsSheetData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)

public:
    explicit WinsSheetData(QObject *parent = nullptr) : WinsSheetState(nullptr, parent) { }
};

// The plaques and paused goals; QML reads them from a WinsSheetData.
struct ClosedGoalsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ClosedGoalsListModel)
    QML_NAMED_ELEMENT(ClosedGoalsListModel)
    QML_UNCREATABLE("Read a WinsSheetData's lists.")
};

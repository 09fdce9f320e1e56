#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/WinsSheetState.h"
#include "home/ClosedGoalsListModel.h"

#include <QtQml/qqmlregistration.h>

// The Wins sheet's (and the Wins row's) model as QML makes it: over the window's goals area.
class WinsSheetData : public WinsSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WinsSheetData(QObject *parent = nullptr) : WinsSheetState(ShownAreas::goals(), parent) { }
};

// The plaques and paused goals; QML reads them from a WinsSheetData.
struct ClosedGoalsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ClosedGoalsListModel)
    QML_NAMED_ELEMENT(ClosedGoalsListModel)
    QML_UNCREATABLE("Read a WinsSheetData's lists.")
};

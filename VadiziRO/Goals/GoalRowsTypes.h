#pragma once
#include "app/GoalRowsModel.h"

#include <QtQml/qqmlregistration.h>

// The goal page's lists; QML reads them from GoalPageData.
struct GoalRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalRowsModel)
    QML_NAMED_ELEMENT(GoalRowsModel)
    QML_UNCREATABLE("Read a GoalPageData's lists.")
};

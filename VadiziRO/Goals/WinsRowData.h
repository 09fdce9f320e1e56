#pragma once
#include "app/common/ShownAreas.h"
#include "app/goals/WinsRowState.h"

#include <QtQml/qqmlregistration.h>

// The Wins row's model as QML makes it: over the window's goals area.
class WinsRowData : public WinsRowState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WinsRowData(QObject *parent = nullptr) : WinsRowState(ShownAreas::goals(), parent) { }
};

/*
 * Registers the goals area and its two list models with QML under their C++ names, through wrapper
 * structs without data. QML can use the names as property types, while an attempt to create one
 * fails with the message given.
 */
#pragma once
#include "app/goals/GoalsArea.h"
#include "goals/GoalPlansListModel.h"
#include "goals/GoalStepsListModel.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// QML reads the goals through AppModel.goalsArea; it makes none of its own.
struct GoalsAreaForeign
{
    Q_GADGET
    QML_FOREIGN(GoalsArea)
    QML_NAMED_ELEMENT(GoalsArea)
    QML_UNCREATABLE("Read AppModel.goalsArea.")
};

struct GoalPlansListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPlansListModel)
    QML_NAMED_ELEMENT(GoalPlansListModel)
    QML_UNCREATABLE("Read AppModel.goalsArea.plans.")
};

struct GoalStepsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalStepsListModel)
    QML_NAMED_ELEMENT(GoalStepsListModel)
    QML_UNCREATABLE("Read AppModel.goalsArea.steps.")
};

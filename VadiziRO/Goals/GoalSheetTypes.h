/*
 * Registers the values behind the goal sheets with QML, one wrapper struct without data for each.
 * The QML name is the C++ name with a small first letter, as value types need: GoalAddStep becomes
 * goalAddStep.
 */
#pragma once
#include "app/goals/GoalSheetCards.h"

#include <QtQml/qqmlregistration.h>

// The goal sheets' values as QML types, so the views' reads of their fields are checked.
struct NewGoalMeetForeign
{
    Q_GADGET
    QML_FOREIGN(NewGoalMeet)
    QML_VALUE_TYPE(newGoalMeet)
};

struct GoalFinishGoalForeign
{
    Q_GADGET
    QML_FOREIGN(GoalFinishGoal)
    QML_VALUE_TYPE(goalFinishGoal)
};

struct GoalSettingsGoalForeign
{
    Q_GADGET
    QML_FOREIGN(GoalSettingsGoal)
    QML_VALUE_TYPE(goalSettingsGoal)
};

struct GoalRenameConfirmForeign
{
    Q_GADGET
    QML_FOREIGN(GoalRenameConfirm)
    QML_VALUE_TYPE(goalRenameConfirm)
};

struct GoalClosedPageForeign
{
    Q_GADGET
    QML_FOREIGN(GoalClosedPage)
    QML_VALUE_TYPE(goalClosedPage)
};

// The wrapper only carries the macros; the fields that views read are those of WinsShelfCard
// itself.
struct WinsShelfCardForeign
{
    Q_GADGET
    QML_FOREIGN(WinsShelfCard)
    QML_VALUE_TYPE(winsShelfCard)
};

struct GoalAddStepForeign
{
    Q_GADGET
    QML_FOREIGN(GoalAddStep)
    QML_VALUE_TYPE(goalAddStep)
};

struct GoalMoveDayForeign
{
    Q_GADGET
    QML_FOREIGN(GoalMoveDay)
    QML_VALUE_TYPE(goalMoveDay)
};

struct GoalAddTaskForeign
{
    Q_GADGET
    QML_FOREIGN(GoalAddTask)
    QML_VALUE_TYPE(goalAddTask)
};

/*
 * Makes the goal page's C++ values known to QML through wrapper structs that hold no data.
 * QML_FOREIGN names the type that is really registered, so that type's own header stays free of
 * QML registration. Views use the lower-case name from QML_VALUE_TYPE; the wrapper's name does not
 * reach them.
 */
#pragma once
#include "app/goals/GoalHelperFace.h"
#include "app/goals/GoalPageCards.h"

#include <QtQml/qqmlregistration.h>

// The goal page's cards as QML types, so the views' reads of their fields are checked.
struct GoalHelperFaceForeign
{
    Q_GADGET
    QML_FOREIGN(GoalHelperFace)
    QML_VALUE_TYPE(goalHelperFace)
};

struct GoalPageHeaderForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPageHeader)
    QML_VALUE_TYPE(goalPageHeader)
};

struct GoalGuardHandoffForeign
{
    Q_GADGET
    QML_FOREIGN(GoalGuardHandoff)
    QML_VALUE_TYPE(goalGuardHandoff)
};

// The wrapper and its type are named differently here: QML sees goalPageGuard, which follows
// GoalPageGuard.
struct GoalGuardCardForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPageGuard)
    QML_VALUE_TYPE(goalPageGuard)
};

struct GoalFirstNoteForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPageFirstNote)
    QML_VALUE_TYPE(goalPageFirstNote)
};

struct GoalTopCardForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPageTop)
    QML_VALUE_TYPE(goalPageTop)
};

struct GoalDayChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(GoalDayChoice)
    QML_VALUE_TYPE(goalDayChoice)
};

struct GoalPlanLineForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPlanLine)
    QML_VALUE_TYPE(goalPlanLine)
};

struct GoalPlanSectionForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPlanSection)
    QML_VALUE_TYPE(goalPlanSection)
};

struct GoalPagePlanForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPagePlan)
    QML_VALUE_TYPE(goalPagePlan)
};

// Registers GoalPageFold, so views write goalPageFold and not a name taken from this struct.
struct GoalMessageFoldForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPageFold)
    QML_VALUE_TYPE(goalPageFold)
};

struct GoalWritingLineForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPageWriting)
    QML_VALUE_TYPE(goalPageWriting)
};

struct GoalPageFootForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPageFoot)
    QML_VALUE_TYPE(goalPageFoot)
};

struct GoalScrollTargetForeign
{
    Q_GADGET
    QML_FOREIGN(GoalScrollTarget)
    QML_VALUE_TYPE(goalScrollTarget)
};

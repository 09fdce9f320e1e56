/*
 * Registers the goal lists and the rows they show with QML, through wrapper structs that hold no
 * data. The two sorts are registered differently: a list model is an object with an upper-case
 * element name that QML may refer to but not create, while a row is a value type with a lower-case
 * name. A delegate can then declare its row with that type, and its field reads can be checked.
 */
#pragma once
#include "app/goals/GoalClosedMessagesModel.h"
#include "app/goals/GoalGridEntriesModel.h"
#include "app/goals/GoalMessagesModel.h"
#include "app/goals/GoalPlanCardsModel.h"
#include "app/goals/GoalSendingModel.h"
#include "app/goals/GoalStepLinesModel.h"

#include <QtQml/qqmlregistration.h>

// The goals area's lists and their rows as QML types, so the delegates'
// reads of a row's fields are checked. The lists come from the area's models.
struct GoalPlanCardsModelForeign
{
    // The name can be used as a property's type, but creating the element in QML fails with the
    // text given here, which tells the reader where to get the list.
    Q_GADGET
    QML_FOREIGN(GoalPlanCardsModel)
    QML_NAMED_ELEMENT(GoalPlanCardsModel)
    QML_UNCREATABLE("Read a GoalsTabData's cards.")
};

// A row is a value and not an object, so it has no parent and no change signals of its own.
struct GoalPlanCardForeign
{
    Q_GADGET
    QML_FOREIGN(GoalPlanCard)
    QML_VALUE_TYPE(goalPlanCard)
};

struct GoalStepGroupForeign
{
    Q_GADGET
    QML_FOREIGN(GoalStepGroup)
    QML_VALUE_TYPE(goalStepGroup)
};

struct GoalStepRowForeign
{
    Q_GADGET
    QML_FOREIGN(GoalStepRow)
    QML_VALUE_TYPE(goalStepRow)
};

struct GoalMoveChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(GoalMoveChoice)
    QML_VALUE_TYPE(goalMoveChoice)
};

struct GoalGridEntriesModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalGridEntriesModel)
    QML_NAMED_ELEMENT(GoalGridEntriesModel)
    QML_UNCREATABLE("Read a GoalGridData's goals.")
};

struct GoalGridEntryForeign
{
    Q_GADGET
    QML_FOREIGN(GoalGridEntry)
    QML_VALUE_TYPE(goalGridEntry)
};

struct GoalClosedMessagesModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalClosedMessagesModel)
    QML_NAMED_ELEMENT(GoalClosedMessagesModel)
    QML_UNCREATABLE("Read a GoalDestinationData's messages.")
};

struct GoalClosedMessageForeign
{
    Q_GADGET
    QML_FOREIGN(GoalClosedMessage)
    QML_VALUE_TYPE(goalClosedMessage)
};

struct GoalStepLinesModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalStepLinesModel)
    QML_NAMED_ELEMENT(GoalStepLinesModel)
    QML_UNCREATABLE("Read a GoalPageData's lists.")
};

struct GoalStepLineForeign
{
    Q_GADGET
    QML_FOREIGN(GoalStepLine)
    QML_VALUE_TYPE(goalStepLine)
};

struct GoalMessagesModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalMessagesModel)
    QML_NAMED_ELEMENT(GoalMessagesModel)
    QML_UNCREATABLE("Read a GoalPageData's messages.")
};

struct GoalMessageForeign
{
    Q_GADGET
    QML_FOREIGN(GoalMessage)
    QML_VALUE_TYPE(goalMessage)
};

struct GoalSendingModelForeign
{
    Q_GADGET
    QML_FOREIGN(GoalSendingModel)
    QML_NAMED_ELEMENT(GoalSendingModel)
    QML_UNCREATABLE("Read a GoalPageData's outgoing messages.")
};

struct GoalSendingForeign
{
    Q_GADGET
    QML_FOREIGN(GoalSending)
    QML_VALUE_TYPE(goalSending)
};

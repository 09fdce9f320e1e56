#pragma once
#include "app/drafts/DraftFacts.h"
#include "app/drafts/DraftFactsModel.h"
#include "app/drafts/DraftRowsModel.h"
#include "app/drafts/DraftTicks.h"
#include "app/drafts/DraftsArea.h"
#include "decisions/DraftsListModel.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// QML reads the drafts through AppModel.drafts; it makes none of its own.
struct DraftsAreaForeign
{
    Q_GADGET
    QML_FOREIGN(DraftsArea)
    QML_NAMED_ELEMENT(DraftsArea)
    QML_UNCREATABLE("Read AppModel.drafts.")
};

// The list's rows and its Phase values (DraftsListModel.Approving, ...).
struct DraftsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(DraftsListModel)
    QML_NAMED_ELEMENT(DraftsListModel)
    QML_UNCREATABLE("Read AppModel.drafts.list.")
};

// A card's labelled lines and the cancel reasons (roles label and value).
struct DraftRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(DraftRowsModel)
    QML_NAMED_ELEMENT(DraftRowsModel)
    QML_UNCREATABLE("Read AppModel.drafts.cancelReasons.")
};

// Every listed draft's facts (role facts), and one draft's facts as its card reads them.
struct DraftFactsModelForeign
{
    Q_GADGET
    QML_FOREIGN(DraftFactsModel)
    QML_NAMED_ELEMENT(DraftFactsModel)
    QML_UNCREATABLE("Read AppModel.drafts.cards.")
};

struct DraftFactsForeign
{
    Q_GADGET
    QML_FOREIGN(DraftFacts)
    QML_VALUE_TYPE(draftFacts)
};

// A labelled line of a card's rows and changes.
struct LabelledLineForeign
{
    Q_GADGET
    QML_FOREIGN(LabelledLine)
    QML_VALUE_TYPE(labelledLine)
};

// What a card reads by the instant: the undo countdown, the sending card, the
// editor's setup and the reason asked after a cancel.
struct DraftUndoTickForeign
{
    Q_GADGET
    QML_FOREIGN(DraftUndoTick)
    QML_VALUE_TYPE(draftUndoTick)
};

struct DraftSendingTickForeign
{
    Q_GADGET
    QML_FOREIGN(DraftSendingTick)
    QML_VALUE_TYPE(draftSendingTick)
};

struct DraftEditorSetupForeign
{
    Q_GADGET
    QML_FOREIGN(DraftEditorSetup)
    QML_VALUE_TYPE(draftEditorSetup)
};

struct DraftReasonAskForeign
{
    Q_GADGET
    QML_FOREIGN(DraftReasonAsk)
    QML_VALUE_TYPE(draftReasonAsk)
};

// The count, indexOf and get that every list model shares.
struct KeyedListModelForeign
{
    Q_GADGET
    QML_FOREIGN(KeyedListModel)
    QML_NAMED_ELEMENT(KeyedListModel)
    QML_UNCREATABLE("A base of the list models.")
};

#pragma once
#include "app/DraftRowsModel.h"
#include "app/DraftsArea.h"
#include "decisions/DraftsListModel.h"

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
    QML_UNCREATABLE("Read a DraftCardData's rows, or AppModel.drafts.cancelReasons.")
};

// The count, indexOf and get that every list model shares.
struct KeyedListModelForeign
{
    Q_GADGET
    QML_FOREIGN(KeyedListModel)
    QML_NAMED_ELEMENT(KeyedListModel)
    QML_UNCREATABLE("A base of the list models.")
};

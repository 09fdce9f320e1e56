#pragma once
#include "app/learning/LearningArea.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// QML reads the learned, rules, skills, trust and connect-apps pages through
// AppModel.learning, with its Load values (LearningArea.Ready, ...).
struct LearningAreaForeign
{
    Q_GADGET
    QML_FOREIGN(LearningArea)
    QML_NAMED_ELEMENT(LearningArea)
    QML_UNCREATABLE("Read AppModel.learning.")
};

// The app tiles and their State values (ConnectionsListModel.Connected, ...).
struct ConnectionsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ConnectionsListModel)
    QML_NAMED_ELEMENT(ConnectionsListModel)
    QML_UNCREATABLE("Read AppModel.learning.connections.")
};

// The apps still to come on the connect-apps page: AppModel.learning.comingSoon.
struct ComingSoonListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ComingSoonListModel)
    QML_ANONYMOUS
};

// The connected apps' strip: AppModel.learning.stripApps.
struct StripAppsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(StripAppsListModel)
    QML_ANONYMOUS
};

struct MemoryNotesListModelForeign
{
    Q_GADGET
    QML_FOREIGN(MemoryNotesListModel)
    QML_NAMED_ELEMENT(MemoryNotesListModel)
    QML_UNCREATABLE("Read AppModel.learning.notes.")
};

struct HeldNotesListModelForeign
{
    Q_GADGET
    QML_FOREIGN(HeldNotesListModel)
    QML_NAMED_ELEMENT(HeldNotesListModel)
    QML_UNCREATABLE("Read AppModel.learning.heldNotes.")
};

// What the learned page lists besides the notes: AppModel.learning.receipts and .noteChanges.
struct ReceiptsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ReceiptsListModel)
    QML_ANONYMOUS
};

struct NoteChangesListModelForeign
{
    Q_GADGET
    QML_FOREIGN(NoteChangesListModel)
    QML_ANONYMOUS
};

// The rules page's sentences: AppModel.learning.rulesTexts.
struct RulesTextsForeign
{
    Q_GADGET
    QML_FOREIGN(RulesTexts)
    QML_ANONYMOUS
};

// The rules and their Stage values (RulesListModel.Offered, ...).
struct RulesListModelForeign
{
    Q_GADGET
    QML_FOREIGN(RulesListModel)
    QML_NAMED_ELEMENT(RulesListModel)
    QML_UNCREATABLE("Read AppModel.learning.rules.")
};

struct SkillsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(SkillsListModel)
    QML_NAMED_ELEMENT(SkillsListModel)
    QML_UNCREATABLE("Read AppModel.learning.skills.")
};

// The promises and their Status values (TrustClaimsListModel.Pass, ...).
struct TrustClaimsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(TrustClaimsListModel)
    QML_NAMED_ELEMENT(TrustClaimsListModel)
    QML_UNCREATABLE("Read AppModel.learning.claims.")
};

// The trust page's sentences: AppModel.learning.trustLines.
struct TrustLinesForeign
{
    Q_GADGET
    QML_FOREIGN(TrustLines)
    QML_ANONYMOUS
};

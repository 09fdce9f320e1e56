#pragma once
#include "groups/GroupHelperDraft.h"
#include "groups/GroupHelpersArea.h"
#include "groups/GroupHelpersListModel.h"
#include "groups/GroupTaskGoalsListModel.h"
#include "groups/GroupTasksListModel.h"

#include <QtQml/qqmlregistration.h>

// QML reads the open group's helpers and tasks through AppModel.groups.helpers.
struct GroupHelpersAreaForeign
{
    Q_GADGET
    QML_FOREIGN(GroupHelpersArea)
    QML_NAMED_ELEMENT(GroupHelpersArea)
    QML_UNCREATABLE("Read AppModel.groups.helpers.")
};

struct GroupHelpersListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GroupHelpersListModel)
    QML_NAMED_ELEMENT(GroupHelpersListModel)
    QML_UNCREATABLE("Read AppModel.groups.helpers.helperList.")
};

struct GroupTaskGoalsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GroupTaskGoalsListModel)
    QML_NAMED_ELEMENT(GroupTaskGoalsListModel)
    QML_UNCREATABLE("Read AppModel.groups.helpers.goalList.")
};

// A goal's tasks and their Tone values (GroupTasksListModel.Jade, ...).
struct GroupTasksListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GroupTasksListModel)
    QML_NAMED_ELEMENT(GroupTasksListModel)
    QML_UNCREATABLE("Read a goal row's tasks.")
};

struct GroupHelperDraftForeign
{
    Q_GADGET
    QML_FOREIGN(GroupHelperDraft)
    QML_NAMED_ELEMENT(GroupHelperDraftBase)
    QML_UNCREATABLE("Make a GroupHelperDraftData, or read AppModel.groups.helpers.helperDraft.")
};

// A helper draft of a sheet's own (the create-group sheet's first helper).
class GroupHelperDraftData : public GroupHelperDraft
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GroupHelperDraftData(QObject *parent = nullptr)
        : GroupHelperDraft(&GroupAgentDraft::randomPick, parent) { }
};

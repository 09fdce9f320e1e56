#pragma once
#include "groups/BlockedListModel.h"
#include "groups/GroupChatListModel.h"
#include "groups/GroupListModel.h"
#include "groups/GroupMembersListModel.h"
#include "groups/GroupsModel.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// QML reads the groups through AppModel.groups, with its LoadState values
// (GroupsModel.Ready, ...); it makes none of its own.
struct GroupsModelForeign
{
    Q_GADGET
    QML_FOREIGN(GroupsModel)
    QML_NAMED_ELEMENT(GroupsModel)
    QML_UNCREATABLE("Read AppModel.groups.")
};

// The groups and their Rank values (GroupListModel.Owner, ...).
struct GroupListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GroupListModel)
    QML_NAMED_ELEMENT(GroupListModel)
    QML_UNCREATABLE("Read AppModel.groups.groupList.")
};

struct GroupMembersListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GroupMembersListModel)
    QML_NAMED_ELEMENT(GroupMembersListModel)
    QML_UNCREATABLE("Read AppModel.groups.memberList.")
};

// The open group's chat and its State values (GroupChatListModel.Failed, ...).
struct GroupChatListModelForeign
{
    Q_GADGET
    QML_FOREIGN(GroupChatListModel)
    QML_NAMED_ELEMENT(GroupChatListModel)
    QML_UNCREATABLE("Read AppModel.groups.chat.")
};

struct BlockedListModelForeign
{
    Q_GADGET
    QML_FOREIGN(BlockedListModel)
    QML_NAMED_ELEMENT(BlockedListModel)
    QML_UNCREATABLE("Read AppModel.groups.blockedList.")
};

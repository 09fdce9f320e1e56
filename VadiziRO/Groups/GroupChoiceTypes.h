#pragma once
#include "groups/GroupChoice.h"
#include "groups/GroupFloorItem.h"
#include "groups/GroupKind.h"
#include "groups/GroupPersonChoice.h"

#include <QtQml/qqmlregistration.h>

// The options the group forms, people and task rows offer, and a helper
// card's ask-me-first items, so their readers are checked.
struct GroupChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(GroupChoice)
    QML_VALUE_TYPE(groupChoice)
};

struct GroupKindForeign
{
    Q_GADGET
    QML_FOREIGN(GroupKind)
    QML_VALUE_TYPE(groupKind)
};

struct GroupPersonChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(GroupPersonChoice)
    QML_VALUE_TYPE(groupPersonChoice)
};

struct GroupFloorItemForeign
{
    Q_GADGET
    QML_FOREIGN(GroupFloorItem)
    QML_VALUE_TYPE(groupFloorItem)
};

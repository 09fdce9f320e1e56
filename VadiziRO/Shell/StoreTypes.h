#pragma once
#include "store/DataState.h"
#include "store/ResourceStoreBase.h"

#include <QtQml/qqmlregistration.h>

// A store's state as the state views read it: AppModel.home.approvalsStore and the like.
struct ResourceStoreForeign
{
    Q_GADGET
    QML_FOREIGN(ResourceStoreBase)
    QML_NAMED_ELEMENT(ResourceStore)
    QML_UNCREATABLE("Read a store from its area.")
};

// The kind of a store's state (stateKind).
struct DataStateForeign
{
    Q_GADGET
    QML_FOREIGN(DataState)
    QML_ANONYMOUS
};

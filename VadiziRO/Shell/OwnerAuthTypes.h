#pragma once
#include "devices/OwnerAuth.h"

#include <QtQml/qqmlregistration.h>

// The password prompt reads the open owner check through AppModel.ownerAuth.
struct OwnerAuthForeign
{
    Q_GADGET
    QML_FOREIGN(OwnerAuth)
    QML_NAMED_ELEMENT(OwnerAuth)
    QML_UNCREATABLE("Read AppModel.ownerAuth.")
};

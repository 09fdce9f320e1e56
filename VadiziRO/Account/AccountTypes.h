#pragma once
#include "app/account/AccountArea.h"
#include "devices/DevicesListModel.h"
#include "session/AccountDeletionModel.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// QML reads the account page through AppModel.account; it makes none of its own.
struct AccountAreaForeign
{
    Q_GADGET
    QML_FOREIGN(AccountArea)
    QML_NAMED_ELEMENT(AccountArea)
    QML_UNCREATABLE("Read AppModel.account.")
};

struct DevicesListModelForeign
{
    Q_GADGET
    QML_FOREIGN(DevicesListModel)
    QML_NAMED_ELEMENT(DevicesListModel)
    QML_UNCREATABLE("Read AppModel.account.devices.")
};

// The delete sheet's flow and its Step values (AccountDeletionModel.EnterCode, ...).
struct AccountDeletionModelForeign
{
    Q_GADGET
    QML_FOREIGN(AccountDeletionModel)
    QML_NAMED_ELEMENT(AccountDeletionModel)
    QML_UNCREATABLE("Made by AppModel.account.beginDeletion().")
};

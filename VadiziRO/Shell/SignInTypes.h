#pragma once
#include "app/signin/SignInArea.h"

#include <QtQml/qqmlregistration.h>

// QML reads sign-in and the first run through AppModel.signIn, with its
// State, Browser and Stage values (SignInArea.Sent, SignInArea.Waiting, ...).
struct SignInAreaForeign
{
    Q_GADGET
    QML_FOREIGN(SignInArea)
    QML_NAMED_ELEMENT(SignInArea)
    QML_UNCREATABLE("Read AppModel.signIn.")
};

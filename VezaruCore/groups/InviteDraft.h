#pragma once
#include "groups/GroupRole.h"

#include <QString>
#include <QUuid>

// One row of an invite form as typed.
struct InviteDraft
{
    QUuid id = QUuid::createUuid();
    QString name;
    QString email;
    GroupRole role = GroupRole::member;

    // Both fields empty once trimmed.
    bool isBlank() const;
    // The trimmed name, or one made from the address: blue.river@x gives "Blue River".
    QString resolvedName() const;

    bool operator==(const InviteDraft &) const = default;
};

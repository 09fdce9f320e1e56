#pragma once
#include "GroupRole.h"

#include <QString>

// A person the signed-in person has blocked.
struct BlockedPerson
{
    QString id;
    QString name;
    bool operator==(const BlockedPerson &) const = default;
};

// The answer to an invitation.
struct InviteResult
{
    QString personId;
    QString name;
    GroupRole role = GroupRole::guest;
    bool emailSent = false;
    bool operator==(const InviteResult &) const = default;
};

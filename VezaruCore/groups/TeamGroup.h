#pragma once
#include "base/JSONValue.h"
#include "groups/GroupRole.h"

#include <QString>

#include <optional>

// A group in the person's list.
struct TeamGroup
{
    QString id; // "g-" + 12 of [a-z0-9]
    QString name;
    QString description;
    QString icon;
    GroupRole role = GroupRole::guest; // the signed-in person's role here
    qint64 memberCount = 1;
    qint64 unread = 0; // never negative

    bool canChat() const { return role != GroupRole::guest; }

    // None unless the row is an object with a non-empty "id" string and a
    // "name" string. A role given by the caller wins over the row's own.
    static std::optional<TeamGroup> fromJson(const JSONValue &json, std::optional<GroupRole> role = std::nullopt);

    bool operator==(const TeamGroup &) const = default;
};

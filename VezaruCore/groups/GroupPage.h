#pragma once
#include "base/JSONValue.h"
#include "groups/GroupRole.h"
#include "groups/TeamGroup.h"

#include <QList>
#include <QString>

#include <optional>

// A person in a group.
struct TeamMember
{
    QString id; // person id
    QString name;
    GroupRole role = GroupRole::guest;
    std::optional<QString> email;
    bool operator==(const TeamMember &) const = default;
};

// What the signed-in person may do in the open group.
struct GroupAbilities
{
    bool invite = false;
    bool inviteManager = false;
    bool changeRoles = false;
    bool remove = false;
    bool leave = false;
    bool editGroup = false;
    bool operator==(const GroupAbilities &) const = default;
};

// A goal of a group as the group page lists it.
struct GroupGoal
{
    QString id;
    QString title;
    QString due; // as the service sends it, or empty
    bool operator==(const GroupGoal &) const = default;
};

// One group as its page shows it.
struct GroupPage
{
    TeamGroup group;
    QString meId; // may be empty
    QList<TeamMember> members;
    GroupAbilities can;
    bool limited = false;
    QList<GroupGoal> goals;

    // None when the reply's "group" cannot be read. The person's role comes
    // from "me", never from the group row.
    static std::optional<GroupPage> fromJson(const JSONValue &json);

    bool operator==(const GroupPage &) const = default;
};

/*
 * Builds a group from one JSON row, refusing it when the id or name is unusable and giving the
 * other fields defaults.
 */
#include "groups/TeamGroup.h"
#include "groups/TeamRead.h"

#include <algorithm>

std::optional<TeamGroup> TeamGroup::fromJson(const JSONValue &json, std::optional<GroupRole> role)
{
    const JSONValue::Object *members = json.objectPtr();
    if (!members || members->isEmpty())
        return std::nullopt;
    const auto id = TeamRead::string(json.find(QStringLiteral("id")));
    const auto name = TeamRead::string(json.find(QStringLiteral("name")));
    // An empty name is accepted, an empty id is not.
    if (!id || id->isEmpty() || !name)
        return std::nullopt;

    TeamGroup group;
    group.id = *id;
    group.name = *name;
    group.description = TeamRead::string(json.find(QStringLiteral("description"))).value_or(QString());
    group.icon = TeamRead::string(json.find(QStringLiteral("icon"))).value_or(QString());
    // The row's own role is read only when the caller passed none.
    group.role = role ? *role : GroupRole::lenient(TeamRead::string(json.find(QStringLiteral("role"))));
    group.memberCount = TeamRead::count(json.find(QStringLiteral("memberCount"))).value_or(1);
    auto unread = TeamRead::count(json.find(QStringLiteral("unread")));
    // The nested chat count is a fallback for a missing or non-numeric top-level one, so a
    // top-level 0 still wins.
    if (!unread)
        unread = TeamRead::count(TeamRead::member(json.find(QStringLiteral("chat")), QStringLiteral("unread")));
    group.unread = std::max<qint64>(0, unread.value_or(0));
    return group;
}

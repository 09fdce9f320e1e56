/*
 * Reads the service's reply for one group into a GroupPage. Only the group row is required:
 * without a readable one there is no page. Everything else falls back, a missing list to an empty
 * one, a missing flag to false, and an unusable row is skipped while its neighbours stay.
 */
#include "groups/GroupPage.h"
#include "groups/TeamRead.h"

namespace {
const QString kSomeone = QStringLiteral("Someone");

// A non-empty object, else nullptr.
const JSONValue::Object *rowObject(const JSONValue &row)
{
    const JSONValue::Object *members = row.objectPtr();
    return members && !members->isEmpty() ? members : nullptr;
}

const JSONValue::Array *listAt(const JSONValue &json, const QString &key)
{
    const JSONValue *value = json.find(key);
    // Null both for a missing key and for a value that is not an array, so "people": 5 reads like
    // no people at all.
    return value ? value->arrayPtr() : nullptr;
}
} // namespace

std::optional<GroupPage> GroupPage::fromJson(const JSONValue &json)
{
    const JSONValue *me = json.find(QStringLiteral("me"));
    const GroupRole role = GroupRole::lenient(TeamRead::string(TeamRead::member(me, QStringLiteral("role"))));
    const JSONValue *groupRow = json.find(QStringLiteral("group"));
    if (!groupRow)
        return std::nullopt;
    // The role has to be read from "me" before this call, which takes it for the group.
    auto group = TeamGroup::fromJson(*groupRow, role);
    if (!group)
        return std::nullopt;

    GroupPage page;
    page.group = *group;
    page.meId = TeamRead::string(TeamRead::member(me, QStringLiteral("id"))).value_or(QString());

    if (const auto *people = listAt(json, QStringLiteral("people"))) {
        for (const JSONValue &row : *people) {
            if (!rowObject(row))
                continue;
            const auto id = TeamRead::string(row.find(QStringLiteral("id")));
            // GroupMembersListModel keys its rows by this id, so a person without one is dropped;
            // a missing name only becomes kSomeone.
            if (!id)
                continue;
            TeamMember member;
            member.id = *id;
            member.name = TeamRead::string(row.find(QStringLiteral("name"))).value_or(kSomeone);
            member.role = GroupRole::lenient(TeamRead::string(row.find(QStringLiteral("role"))));
            member.email = TeamRead::string(row.find(QStringLiteral("email")));
            page.members.append(member);
        }
    }

    const JSONValue *can = json.find(QStringLiteral("can"));
    auto ability = [&](const char *key) {
        return TeamRead::flag(TeamRead::member(can, QString::fromLatin1(key))).value_or(false);
    };
    // The values follow the field order of GroupAbilities. All are bool, so a swapped pair would
    // still compile and grant the wrong thing.
    page.can = {ability("invite"), ability("inviteManager"), ability("changeRoles"),
                ability("remove"), ability("leave"),         ability("editGroup")};

    page.limited = TeamRead::flag(json.find(QStringLiteral("limited"))).value_or(false);

    if (const auto *goals = listAt(json, QStringLiteral("goals"))) {
        for (const JSONValue &row : *goals) {
            if (!rowObject(row))
                continue;
            const auto id = TeamRead::string(row.find(QStringLiteral("id")));
            const auto title = TeamRead::string(row.find(QStringLiteral("title")));
            // Stricter than for people: an empty id or title drops the goal too, while a missing
            // due date only leaves `due` empty.
            if (!id || id->isEmpty() || !title || title->isEmpty())
                continue;
            page.goals.append({*id, *title, TeamRead::string(row.find(QStringLiteral("due"))).value_or(QString())});
        }
    }
    return page;
}

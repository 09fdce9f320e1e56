// The group, people, chat and block operations of LiveTeamAPI. After each
// co_await only locals are used: the object may be gone by then.
#include "base/Log.h"
#include "groups/LiveTeamAPI.h"
#include "groups/TeamRead.h"

#include <QUrl>

#include <algorithm>

namespace {
// Named: a string literal inside a co_await expression trips the compiler.
const QByteArray kGet = QByteArrayLiteral("GET");
const QByteArray kPost = QByteArrayLiteral("POST");
const QByteArray kDelete = QByteArrayLiteral("DELETE");
// The path of the whole collection: groups reads it, createGroup posts to it, and groupPath
// extends it for a single group.
const QString kGroups = QStringLiteral("/api/team/groups");

// Without a suffix this is the group itself, as page uses it: G gives /api/team/groups/G. Nothing
// is encoded here, so ids are checked first and query values are encoded by the caller.
QString groupPath(const QString &groupId, const QString &suffix = {})
{
    return kGroups + QLatin1Char('/') + groupId + suffix;
}

// Null when the key is missing or its value is not an array. Otherwise the pointer leads into json
// and is good only as long as json lives.
const JSONValue::Array *listAt(const JSONValue &json, const QString &key)
{
    const JSONValue *value = json.find(key);
    return value ? value->arrayPtr() : nullptr;
}

JSONValue::Object emptyBody()
{
    return {};
}
} // namespace

QCoro::Task<APIResult<QList<TeamGroup>>> LiveTeamAPI::groups()
{
    const auto reply = co_await fetch(kGroups, kGet, std::nullopt);
    if (!reply)
        co_return reply.error();
    QList<TeamGroup> groups;
    // A reply without a list gives an empty result and not an error. Rows are read one by one, so
    // a single unreadable group is dropped and the others still show.
    if (const auto *rows = listAt(*reply, QStringLiteral("groups"))) {
        for (const JSONValue &row : *rows) {
            if (auto group = TeamGroup::fromJson(row))
                groups.append(*group);
        }
    }
    co_return groups;
}

QCoro::Task<APIResult<std::optional<TeamGroup>>> LiveTeamAPI::createGroup(QString name, QString description)
{
    // The name is sent as given. The description is trimmed, and one made only of blanks is left
    // out of the body.
    JSONValue::Object body{{QStringLiteral("name"), name}};
    const QString trimmed = description.trimmed();
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("description"), trimmed);
    const auto reply = co_await fetch(kGroups, kPost, body);
    if (!reply)
        co_return reply.error();

    // The creator owns the group unless the reply says otherwise.
    const auto roleText = TeamRead::string(reply->find(QStringLiteral("role")));
    // The role stands beside the group in the reply, not inside it, so it is read first and handed
    // to fromJson. A role that cannot be read as text counts as missing.
    const GroupRole role = roleText ? GroupRole::lenient(roleText) : GroupRole(GroupRole::owner);
    const JSONValue *row = reply->find(QStringLiteral("group"));
    auto group = row ? TeamGroup::fromJson(*row, role) : std::nullopt;
    // The service has already taken the request, so an unreadable record is logged and returned as
    // none rather than as a failure.
    if (!group)
        qCWarning(logGroups) << "a new group was accepted but its answer could not be read";
    co_return group;
}

QCoro::Task<APIResult<GroupPage>> LiveTeamAPI::page(QString groupId)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    const auto reply = co_await fetch(groupPath(groupId), kGet, std::nullopt);
    if (!reply)
        co_return reply.error();
    auto page = GroupPage::fromJson(*reply);
    // Here an unreadable reply is an error, unlike in createGroup: this only reads, so the caller
    // can ask again without making anything twice.
    if (!page)
        co_return APIError::decoding(QStringLiteral("group page"));
    co_return *page;
}

QCoro::Task<APIResult<InviteResult>> LiveTeamAPI::invite(QString groupId, QString name, QString email, GroupRole role)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // Name and email go out as given; the group id is the only argument checked here. The name is
    // copied into the body and not moved, because it is needed again once the reply is in.
    const JSONValue::Object body{
        {QStringLiteral("name"), name}, {QStringLiteral("email"), email}, {QStringLiteral("role"), role.rawValue()}};
    const auto reply = co_await fetch(groupPath(groupId, QStringLiteral("/people")), kPost, body);
    if (!reply)
        co_return reply.error();

    // The reply is read together with the name and role that were asked for, both taken from the
    // coroutine's own copies.
    auto result = InviteResult::fromReply(*reply, name, role);
    if (!result)
        co_return APIError::decoding(QStringLiteral("invite"));
    co_return *result;
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::setRole(QString groupId, QString personId, GroupRole role)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // The person id becomes part of the path, so it is checked like the group id, and after it.
    if (auto bad = checkPerson(personId))
        co_return *bad;
    const JSONValue::Object body{{QStringLiteral("role"), role.rawValue()}};
    co_return co_await call(groupPath(groupId, QStringLiteral("/people/") + personId + QStringLiteral("/role")), kPost,
                            body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::removePerson(QString groupId, QString personId)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    if (auto bad = checkPerson(personId))
        co_return *bad;
    // Removal is a POST to a "/remove" path with an empty object as its body, not a DELETE;
    // removeMessage does the same.
    co_return co_await call(groupPath(groupId, QStringLiteral("/people/") + personId + QStringLiteral("/remove")),
                            kPost, emptyBody());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::leave(QString groupId)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // No person id is sent: the path names only the group that is being left.
    co_return co_await call(groupPath(groupId, QStringLiteral("/leave")), kPost, emptyBody());
}

QCoro::Task<APIResult<MessagesPage>> LiveTeamAPI::messages(QString groupId, int limit, std::optional<QString> after)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // The limit is forced into 1 to 200 instead of being refused: 0 becomes 1, 50 stays and 500
    // becomes 200.
    QString path = groupPath(groupId, QStringLiteral("/messages?limit=")) + QString::number(std::clamp(limit, 1, 200));
    // An absent and an empty cursor are treated alike: no "after" is sent. The characters in the
    // list stay as they are, while &, =, +, # and % are encoded, so a+b&c becomes a%2Bb%26c and
    // remains one value.
    if (after && !after->isEmpty()) {
        // What a query may hold, less the characters that would split or end it.
        path += QStringLiteral("&after=")
            + QString::fromLatin1(QUrl::toPercentEncoding(*after, QByteArrayLiteral("!$'()*,;:@/?")));
    }
    const auto reply = co_await fetch(path, kGet, std::nullopt);
    if (!reply)
        co_return reply.error();
    // The page comes straight from the decoder; this method has no branch of its own for an
    // unreadable reply.
    co_return MessagesPage::fromJson(*reply);
}

QCoro::Task<APIResult<std::optional<TeamMessage>>> LiveTeamAPI::post(QString groupId, QString text)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // The text is sent untouched, with no trimming and no length check on this side.
    const JSONValue::Object body{{QStringLiteral("text"), text}};
    const auto reply = co_await fetch(groupPath(groupId, QStringLiteral("/messages")), kPost, body);
    if (!reply)
        co_return reply.error();
    const JSONValue *row = reply->find(QStringLiteral("message"));
    auto message = row ? TeamMessage::fromJson(*row) : std::nullopt;
    // Returned as a logged none, since an error could lead the caller to post the same message
    // twice.
    if (!message)
        qCWarning(logGroups) << "a chat message was accepted but its answer could not be read";
    co_return message;
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::markRead(QString groupId, QString cursor)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // The cursor travels in the JSON body, so it needs none of the encoding that messages applies
    // to its "after" value.
    const JSONValue::Object body{{QStringLiteral("cursor"), cursor}};
    co_return co_await call(groupPath(groupId, QStringLiteral("/read")), kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::report(QString groupId, QString messageId, ReportReason reason)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // Group and message id both end up in the path, so both must pass before the request is built.
    // The reason goes in the body.
    if (auto bad = checkMessage(messageId))
        co_return *bad;
    const JSONValue::Object body{{QStringLiteral("reason"), reason.rawValue()}};
    co_return co_await call(groupPath(groupId, QStringLiteral("/messages/") + messageId + QStringLiteral("/report")),
                            kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::removeMessage(QString groupId, QString messageId)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    if (auto bad = checkMessage(messageId))
        co_return *bad;
    co_return co_await call(groupPath(groupId, QStringLiteral("/messages/") + messageId + QStringLiteral("/remove")),
                            kPost, emptyBody());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::block(QString personId)
{
    // Blocking is not tied to a group: the path starts at the person, and the person id is the
    // only thing to check. unblock mirrors it.
    if (auto bad = checkPerson(personId))
        co_return *bad;
    co_return co_await call(QStringLiteral("/api/team/people/") + personId + QStringLiteral("/block"), kPost,
                            emptyBody());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::unblock(QString personId)
{
    if (auto bad = checkPerson(personId))
        co_return *bad;
    co_return co_await call(QStringLiteral("/api/team/people/") + personId + QStringLiteral("/unblock"), kPost,
                            emptyBody());
}

QCoro::Task<APIResult<QList<BlockedPerson>>> LiveTeamAPI::blocked()
{
    const auto reply = co_await fetch(QStringLiteral("/api/team/people/blocked"), kGet, std::nullopt);
    if (!reply)
        co_return reply.error();
    // The decoder gets the whole reply and finds the rows itself, whereas groups picks out its
    // list first.
    co_return BlockedPerson::decodeList(*reply);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::reportTimeZone(QString zoneId)
{
    // The zone id is sent unchecked under the key "tz".
    const JSONValue::Object body{{QStringLiteral("tz"), zoneId}};
    co_return co_await call(QStringLiteral("/api/team/me/tz"), kPost, body);
}

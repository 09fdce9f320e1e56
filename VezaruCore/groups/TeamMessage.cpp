/*
 * Decodes group chat messages, singly or as a page. A row must first yield an id and a text; the
 * author, cursor, time and flags are then filled in, each with a fallback. The page reader passes
 * each row and the same `now` to the message reader, and keeps the ones that decode in the order
 * they came.
 */
#include "groups/TeamMessage.h"
#include "groups/TeamRead.h"

#include <algorithm>

std::optional<TeamMessage> TeamMessage::fromJson(const JSONValue &json, const QDateTime &now)
{
    const JSONValue::Object *members = json.objectPtr();
    if (!members || members->isEmpty())
        return std::nullopt;
    // Ids go through idText, so a numeric 42 is accepted and stored as "42".
    const auto id = TeamRead::idText(json.find(QStringLiteral("id")));
    if (!id || id->isEmpty())
        return std::nullopt;
    const auto text = TeamRead::string(json.find(QStringLiteral("text")));
    if (!text)
        return std::nullopt;

    TeamMessage message;
    message.id = *id;
    message.text = *text;
    // The agent branch below dereferences author.agent without a check, so readAuthor has to fill
    // it whenever the kind is agent.
    const MessageAuthor author = readAuthor(json);
    message.kind = author.kind;
    message.agent = author.agent;
    message.cursor = TeamRead::idText(json.find(QStringLiteral("cursor"))).value_or(*id);

    const JSONValue *authorRow = json.find(QStringLiteral("author"));
    if (author.kind == AuthorKind::agent) {
        message.authorName = author.agent->name;
    } else {
        message.authorId
            = TeamRead::string(TeamRead::member(authorRow, QStringLiteral("personId"))).value_or(QString());
        message.authorName
            = TeamRead::string(TeamRead::member(authorRow, QStringLiteral("name"))).value_or(QStringLiteral("Someone"));
    }

    const auto date = TeamRead::instant(json.find(QStringLiteral("ts")));
    // An unreadable time falls back to the caller's `now`, and to the clock only when that is
    // invalid.
    message.date = date ? *date : (now.isValid() ? now : QDateTime::currentDateTimeUtc());
    message.hidden = TeamRead::flag(json.find(QStringLiteral("hidden"))).value_or(false);
    message.removed = TeamRead::flag(json.find(QStringLiteral("removed"))).value_or(false);
    message.untrusted = TeamRead::flag(json.find(QStringLiteral("untrusted"))).value_or(false);
    return message;
}

MessagesPage MessagesPage::fromJson(const JSONValue &json, const QDateTime &now)
{
    MessagesPage page;
    const JSONValue *list = json.find(QStringLiteral("messages"));
    if (const JSONValue::Array *rows = list ? list->arrayPtr() : nullptr) {
        for (const JSONValue &row : *rows) {
            if (auto message = TeamMessage::fromJson(row, now))
                page.messages.append(*message);
        }
    }
    // Stays none when the reply has no cursor, unlike a message's cursor, which falls back to its
    // id.
    page.cursor = TeamRead::idText(json.find(QStringLiteral("cursor")));
    page.unread = std::max<qint64>(0, TeamRead::count(json.find(QStringLiteral("unread"))).value_or(0));
    return page;
}

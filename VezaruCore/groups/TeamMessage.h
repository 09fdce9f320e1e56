#pragma once
#include "base/JSONValue.h"
#include "groups/GroupAgent.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One group chat message.
struct TeamMessage
{
    QString id; // 1 to 15 digits when it comes from the service
    QString cursor;
    QString authorId; // empty for a helper or when unknown
    QString authorName;
    QString text;
    QDateTime date;
    bool hidden = false;
    bool removed = false;
    AuthorKind kind = AuthorKind::person;
    std::optional<AgentMark> agent;
    bool untrusted = false;

    // None unless the row is an object with an "id" scalar and a "text" string.
    // A "ts" that cannot be read takes `now` (the current time when invalid).
    static std::optional<TeamMessage> fromJson(const JSONValue &json, const QDateTime &now = {});

    bool operator==(const TeamMessage &) const = default;
};

// One read of a group's chat.
struct MessagesPage
{
    QList<TeamMessage> messages;
    std::optional<QString> cursor;
    qint64 unread = 0;

    // Always a page: unreadable messages are dropped, a missing list is empty.
    static MessagesPage fromJson(const JSONValue &json, const QDateTime &now = {});

    bool operator==(const MessagesPage &) const = default;
};

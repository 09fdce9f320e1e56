#pragma once
#include "session/Session.h"

#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

// The small messages phone and watch exchange: the phone hands the watch a
// session or says it signed out; the watch acknowledges a session it took.
// A message is a map of integers, texts, booleans and bytes; readers check
// every value's kind.
struct WatchContext
{
    enum class Kind { session, signedOut, delivered };

    static constexpr int version = 1;

    Kind kind = Kind::delivered;
    QString id;
    std::optional<Session> handed; // session
    bool paused = false; // signedOut

    static WatchContext session(const Session &session, const QString &id)
    {
        return {Kind::session, id, session, false};
    }
    static WatchContext signedOut(const QString &id, bool paused)
    {
        return {Kind::signedOut, id, std::nullopt, paused};
    }
    static WatchContext delivered(const QString &id) { return {Kind::delivered, id, std::nullopt, false}; }

    QVariantMap message() const;
    // Strict: none when any check fails. A handed session must carry a seat
    // token, a client, a device id and an https server on the service's hosts.
    static std::optional<WatchContext> fromMessage(const QVariantMap &message);
    // The "delivered" answer to a session message with this id; none otherwise.
    static std::optional<QVariantMap> deliveredReply(const QVariantMap &message, const QString &id);
    // This context's id when it hands over a session with exactly this token.
    std::optional<QString> contextId(const std::optional<QString> &token) const;

    // What the watch does with a received context.
    struct Step
    {
        enum class Kind { adopt, ignore, signOut };
        Kind kind = Kind::ignore;
        std::optional<Session> session; // adopt
        std::optional<Session> signOutOld; // adopt: the replaced session, to sign out at the service
        bool operator==(const Step &) const = default;
    };
    Step step(const std::optional<Session> &current, const std::optional<QString> &lastId,
              const QSet<QString> &retired) const;

    // 16 hex digits: the first 8 bytes of the token's SHA-256.
    static QString fingerprint(const QString &token);

    bool operator==(const WatchContext &) const = default;
};

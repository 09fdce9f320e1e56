#pragma once
#include "base/Decoded.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

class JSONValue;

// The signed-in session of this device: the seat token sent with every call,
// the seat (client) it belongs to, the names shown, the person's time zone, the
// id the service gave this device and the server that issued the token.
struct Session
{
    QString token;
    QString client;
    QString assistantName;
    QString name;
    QString tz;
    QString deviceId;
    QString baseURL;

    // assistantName, or the default name of the assistant when none was given.
    QString assistantNameOrDefault() const;

    bool operator==(const Session &) const = default;

    // The session a sign-in reply grants this device, stamped with the base URL
    // of the client that received it. Fails with "no token" without a string
    // "token" and a "device" object with a string "id".
    static Decoded<Session> fromReply(const JSONValue &reply, const QUrl &baseURL);
    // This session with the names of a "whoami" reply for the same client; none
    // when the reply does not apply or changes nothing. Names are never cleared.
    std::optional<Session> updated(const JSONValue &whoami) const;

    // Stored form: one JSON object with the seven members, all strings.
    QByteArray encoded() const;
    // None unless every member is present as a string.
    static std::optional<Session> decoded(const QByteArray &bytes);
};

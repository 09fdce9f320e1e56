#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// The signed-in session of this device: the seat token sent with every call,
// the seat (client) it belongs to, the names shown, the person's time zone, the
// id the service gave this device and the server that issued the token.
struct Session {
    QString token;
    QString client;
    QString cosName;
    QString name;
    QString tz;
    QString deviceId;
    QString baseURL;

    // cosName, or the default name of the assistant when none was given.
    QString assistantName() const;

    bool operator==(const Session &) const = default;

    // Stored form: one JSON object with the seven members, all strings.
    QByteArray encoded() const;
    // None unless every member is present as a string.
    static std::optional<Session> decoded(const QByteArray &bytes);
};

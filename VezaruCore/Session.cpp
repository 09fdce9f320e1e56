/*
 * Turns the session record into a compact JSON object and back, and picks the name shown for the
 * assistant. Both directions walk memberNames by index, so its order, the values array in
 * encoded() and the member order of the struct must stay the same.
 */
#include "Session.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr const char *memberNames[] = {"token", "client", "cosName", "name", "tz", "deviceId", "baseURL"};
}

QString Session::assistantName() const
{
    return cosName.isEmpty() ? QStringLiteral("your Zurur iv Adoze") : cosName;
}

QByteArray Session::encoded() const
{
    const QString values[] = {token, client, cosName, name, tz, deviceId, baseURL};
    QJsonObject object;
    for (int i = 0; i < 7; ++i)
        object.insert(QLatin1String(memberNames[i]), values[i]);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Session> Session::decoded(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    QString values[7];
    for (int i = 0; i < 7; ++i) {
        const QJsonValue value = object.value(QLatin1String(memberNames[i]));
        // A missing member reads as undefined, which is not a string either, so one gap refuses
        // the whole record; an empty string passes.
        if (!value.isString())
            return std::nullopt;
        values[i] = value.toString();
    }
    return Session{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

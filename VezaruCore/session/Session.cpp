/*
 * Builds a session from a sign-in reply, refreshes its names from a later reply, and turns it into
 * bytes and back. The refresh returns a changed copy and leaves the original alone. The two
 * stored-form methods share one table of member names and must stay inverses. A reply may lack
 * most members, but the stored form may lack none.
 */
#include "session/Session.h"
#include "base/Graphemes.h"
#include "base/JSONValue.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The order must match the value list in encoded() and the field order of Session, because
// decoded() fills the struct by position. The third key, "cosName", belongs to assistantName.
// Changing a key makes decoded() refuse entries stored under the old one.
constexpr const char *memberNames[] = {"token", "client", "cosName", "name", "tz", "deviceId", "baseURL"};
}

QString Session::assistantNameOrDefault() const
{
    return assistantName.isEmpty() ? QStringLiteral("your Zurur iv Adoze") : assistantName;
}

namespace {
std::optional<QString> stringMember(const JSONValue &object, const QString &key)
{
    const JSONValue *member = object.find(key);
    return member ? member->stringValue() : std::nullopt;
}
} // namespace

Decoded<Session> Session::fromReply(const JSONValue &reply, const QUrl &baseURL)
{
    const auto token = stringMember(reply, QStringLiteral("token"));
    const JSONValue *device = reply.find(QStringLiteral("device"));
    const auto deviceId = device ? stringMember(*device, QStringLiteral("id")) : std::nullopt;
    if (!token || !deviceId)
        return DecodeFailure{QStringLiteral("no token")};
    Session session;
    session.token = *token;
    session.deviceId = *deviceId;
    // Only the token and the device id are required; from here on a missing or non-string member
    // becomes empty text.
    session.client = stringMember(reply, QStringLiteral("client")).value_or(QString());
    session.assistantName = stringMember(reply, QStringLiteral("cosName")).value_or(QString());
    session.name = stringMember(reply, QStringLiteral("name")).value_or(QString());
    session.tz = stringMember(reply, QStringLiteral("tz")).value_or(QString());
    session.baseURL = baseURL.toString(QUrl::FullyEncoded);
    return session;
}

std::optional<Session> Session::updated(const JSONValue &whoami) const
{
    const JSONValue *ok = whoami.find(QStringLiteral("ok"));
    if (!ok || ok->boolValue() != std::optional<bool>(true))
        return std::nullopt;
    // A reply without a string "client" compares unequal even when this session's client is empty,
    // so it changes nothing.
    if (stringMember(whoami, QStringLiteral("client")) != std::optional<QString>(client))
        return std::nullopt;
    Session copy = *this;
    const auto refresh = [&](const QString &key, QString &field) {
        if (const auto text = stringMember(whoami, key)) {
            // Trimming comes before the cut, so leading spaces do not use up the 40: "  Ana "
            // gives "Ana". Blank text gives an empty cut and the old name stays.
            const QString cut = Graphemes::left(text->trimmed(), 40);
            if (!cut.isEmpty())
                field = cut;
        }
    };
    refresh(QStringLiteral("cosName"), copy.assistantName);
    refresh(QStringLiteral("name"), copy.name);
    if (copy == *this)
        return std::nullopt;
    return copy;
}

QByteArray Session::encoded() const
{
    const QString values[] = {token, client, assistantName, name, tz, deviceId, baseURL};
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
        // A missing key yields an undefined value, which is not a string, so it is refused just
        // like a value of the wrong type.
        const QJsonValue value = object.value(QLatin1String(memberNames[i]));
        if (!value.isString())
            return std::nullopt;
        values[i] = value.toString();
    }
    return Session{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

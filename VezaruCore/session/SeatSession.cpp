/*
 * Checks the shape of a dotted token, compares its client with what the reply and the caller name,
 * and only then fills a session. The client is taken from the token alone. The reply may be null:
 * the device id then comes from the token, and the names and time zone stay empty.
 */
#include "session/SeatSession.h"
#include "base/JSONValue.h"
#include "session/SignInOutcome.h"

#include <QRegularExpression>

namespace {
std::optional<QString> stringAt(const JSONValue *json, const QString &key)
{
    const JSONValue *member = json ? json->find(key) : nullptr;
    return member ? member->stringValue() : std::nullopt;
}

bool isTokenPiece(const QString &piece)
{
    // Anchored, so one other character anywhere rejects the piece, and an empty piece fails too.
    // Static, so the pattern is built once.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    return pattern.match(piece).hasMatch();
}
} // namespace

namespace SeatSession {

APIResult<Session> make(const QString &token, const JSONValue *reply, const QUrl &baseURL,
                        const std::optional<QString> &expectedClient)
{
    // Keeping empty parts makes "d1.a.b..s" five pieces and so malformed; skipping them would
    // leave four and let it pass.
    const QStringList pieces = token.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (pieces.size() != 4 || !token.startsWith(seatTokenPrefix) || !isTokenPiece(pieces[1]) || !isTokenPiece(pieces[2])
        || !isTokenPiece(pieces[3]))
        return APIError::decoding(QStringLiteral("seat token"));
    const QString client = pieces[1];
    const auto replyClient = stringAt(reply, QStringLiteral("client"));
    if (replyClient && !replyClient->isEmpty() && *replyClient != client)
        return APIError::decoding(QStringLiteral("seat mismatch"));
    if (expectedClient && !expectedClient->isEmpty() && *expectedClient != client)
        return APIError::decoding(QStringLiteral("seat mismatch"));

    Session session;
    session.token = token;
    session.client = client;
    const JSONValue *device = reply ? reply->find(QStringLiteral("device")) : nullptr;
    session.deviceId = stringAt(device, QStringLiteral("id")).value_or(pieces[2]);
    session.assistantName = stringAt(reply, QStringLiteral("cosName")).value_or(QString());
    session.name = stringAt(reply, QStringLiteral("name")).value_or(QString());
    session.tz = stringAt(reply, QStringLiteral("tz")).value_or(QString());
    session.baseURL = baseURL.toString(QUrl::FullyEncoded);
    return session;
}

} // namespace SeatSession

// Push registration: POST "/api/dash/apns-register" with {"token", "env"}.
#include "Routes.h"
#include "StandinServer.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

using Access = StandinServer::Access;

// Checks run from body to token to environment, and the state is touched only after all of them
// pass, so a refused request leaves an earlier registration as it was.
StandinReply registerPush(StandinServer &server, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    // Static, so the pattern is built once. Anchoring makes the whole token count: 64 lower-case
    // hex digits pass, while 31 digits or one capital letter fail.
    static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32,200}")));
    const QString token = body.value(QLatin1String("token")).toString();
    const QString env = body.value(QLatin1String("env")).toString();
    // A missing or non-string token reads as an empty string, which the pattern refuses too.
    if (!ok || !hex.match(token).hasMatch())
        return StandinReply::error(400, QStringLiteral("bad-token"),
                                   QStringLiteral("That device token cannot be used."));
    if (env != QLatin1String("sandbox") && env != QLatin1String("production"))
        return StandinReply::error(400, QStringLiteral("bad-env"), QStringLiteral("Unknown push environment."));

    // Kept per device as a fingerprint; tests read it through the state.
    const QString fingerprint
        = QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
    // The device id is the key, so registering again from the same device replaces its entry
    // instead of adding a second.
    server.state()
        .payload(QStringLiteral("push-registrations"))
        .insert(request.deviceId,
                QJsonObject{{QStringLiteral("fingerprint"), fingerprint}, {QStringLiteral("env"), env}});
    return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}});
}

} // namespace

void registerPushRoutes(StandinServer &server)
{
    server.route("POST", QStringLiteral("/api/dash/apns-register"), Access::Seat,
                 [&server](const StandinRequest &request) { return registerPush(server, request); });
}

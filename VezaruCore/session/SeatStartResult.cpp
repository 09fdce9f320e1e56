/*
 * Sorts an HTTP status and its JSON body into a started seat, a refusal or an error. The first
 * matching check wins, so the 503 refusals have to stay ahead of the general test for 500 and
 * above.
 */
#include "session/SeatStartResult.h"
#include "base/JSONValue.h"

namespace {
QString stringAt(const JSONValue &json, const QString &key)
{
    const JSONValue *member = json.find(key);
    return member ? member->stringValue().value_or(QString()) : QString();
}
} // namespace

APIResult<SeatStartResult> SeatStartResult::fromAnswer(int status, const JSONValue &json)
{
    const QString code = stringAt(json, QStringLiteral("code"));
    const QString state = stringAt(json, QStringLiteral("status"));
    const JSONValue *ok = json.find(QStringLiteral("ok"));
    // Needs an explicit false: a 2xx whose "ok" is missing or has no boolean value still counts as
    // started.
    const bool refusedOk = ok && ok->boolValue() == std::optional<bool>(false);
    if (status >= 200 && status <= 299 && !refusedOk) {
        APIResult<SeatStatusReply> reply = SeatStatusReply::fromJson(json);
        if (!reply)
            return reply.error();
        return started(*std::move(reply));
    }
    if (status == 401)
        return APIError::unauthorized();
    if (status == 403 && code == QLatin1String("not-invited"))
        return refused(SeatRefusal::NotInvited);
    if (status == 429)
        return refused(SeatRefusal::Busy);
    if (status == 503 && (state == QLatin1String("paused") || code == QLatin1String("paused")))
        return refused(SeatRefusal::Paused);
    if (status == 503 && code == QLatin1String("full"))
        return refused(SeatRefusal::Full);
    if (status >= 500)
        return APIError::server(status);
    // A 2xx with "ok": false ends here as well. Without a code the status stands in for it, so a
    // bare 404 becomes "http404".
    return APIError::rejected(code.isEmpty() ? QStringLiteral("http%1").arg(status) : code, QString());
}

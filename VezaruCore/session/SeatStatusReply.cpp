/*
 * Builds a seat reply from JSON and hashes it. A missing status, or one that is not a string, is
 * the single cause of failure here; an unusable token or estimate is left out and the rest is
 * kept.
 */
#include "session/SeatStatusReply.h"
#include "base/FriendlyText.h"
#include "base/Graphemes.h"
#include "base/JSONValue.h"

#include <cmath>

namespace {
constexpr qsizetype kStageMax = 80;

std::optional<QString> stringAt(const JSONValue &json, const QString &key)
{
    const JSONValue *member = json.find(key);
    return member ? member->stringValue() : std::nullopt;
}

// A number beyond what 64 bits hold (or not finite) is no estimate.
std::optional<qint64> wholeSeconds(const JSONValue *value)
{
    const std::optional<double> number = value ? value->numberValue() : std::nullopt;
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const double cut = std::trunc(*number);
    // The cut goes toward zero, so 12.7 gives 12. The bound lies just under 2^63, about 9.22e18,
    // because converting a double outside the range of qint64 is undefined behaviour.
    if (cut >= 9.2e18 || cut <= -9.2e18)
        return std::nullopt;
    return qint64(cut);
}
} // namespace

APIResult<SeatStatusReply> SeatStatusReply::fromJson(const JSONValue &json)
{
    const auto status = stringAt(json, QStringLiteral("status"));
    if (!status)
        return APIError::decoding(QStringLiteral("no seat status"));
    SeatStatusReply reply;
    reply.status = seatStatusOrProvisioning(*status);
    QString stage = FriendlyText::dashes(stringAt(json, QStringLiteral("stage")).value_or(QString()));
    stage.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Trimmed before the cut, so outer spaces use up none of the 80.
    reply.stage = Graphemes::left(stage.trimmed(), kStageMax);
    if (const JSONValue *seat = json.find(QStringLiteral("seat"))) {
        const auto token = stringAt(*seat, QStringLiteral("token"));
        // An empty token is stored as none, so callers need only test for presence.
        if (token && !token->isEmpty())
            reply.seatToken = token;
    }
    reply.etaSeconds = wholeSeconds(json.find(QStringLiteral("etaSeconds")));
    return reply;
}

// Covers the four fields that equality compares, so equal replies hash alike for the same seed.
size_t qHash(const SeatStatusReply &reply, size_t seed)
{
    seed = qHashMulti(seed, int(reply.status), reply.stage);
    seed = qHashOptional(reply.seatToken, seed);
    return qHashOptional(reply.etaSeconds, seed);
}

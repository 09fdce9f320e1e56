/*
 * Decides what a device must do next to keep its push token registered, and stores what was last
 * sent. step() compares the current facts with the saved PushSentRecord and answers with one
 * action; it performs nothing itself. The record keeps a fingerprint instead of the token, so a
 * token is checked by hashing it again. encoded() and decode() carry the record through JSON, and
 * body() builds the fields to send.
 */
#include "devices/Push.h"

#include "base/Hashing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {
// The record's dates count from 2001-01-01T00:00:00Z.
constexpr qint64 referenceEpochMs = 978307200000LL;

bool isLowerHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}
} // namespace

namespace PushEnvironments {

// These strings are sent in body() and stored in records, so changing one makes existing records
// stop matching and step() send again. fromRaw() must accept the same spellings, and it is
// case-sensitive.
QString rawValue(PushEnvironment environment)
{
    return environment == PushEnvironment::sandbox ? QStringLiteral("sandbox") : QStringLiteral("production");
}

std::optional<PushEnvironment> fromRaw(const QString &raw)
{
    if (raw == QLatin1String("sandbox"))
        return PushEnvironment::sandbox;
    if (raw == QLatin1String("production"))
        return PushEnvironment::production;
    return std::nullopt;
}

std::optional<PushEnvironment> from(const QVariant &infoValue, bool suppressed)
{
    // The type is tested first because toString() would also convert other types; only a real
    // string is accepted.
    if (suppressed || infoValue.typeId() != QMetaType::QString)
        return std::nullopt;
    return fromRaw(infoValue.toString());
}

} // namespace PushEnvironments

namespace PushToken {

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

bool isValid(const QString &token)
{
    // Both limits are inclusive. hex() doubles the length, so 32 raw bytes become 64 characters,
    // and it writes lowercase, which is the only case accepted here.
    if (token.size() < 32 || token.size() > 200)
        return false;
    return std::all_of(token.begin(), token.end(), isLowerHex);
}

QString fingerprint(const QString &token)
{
    return sha256Hex(token);
}

} // namespace PushToken

bool PushSentRecord::matches(const std::optional<QString> &token, const QString &deviceId,
                             PushEnvironment environment) const
{
    // Without a token only the device and environment are compared, so a record can match before
    // the system has delivered a token.
    return this->deviceId == deviceId && this->environment == PushEnvironments::rawValue(environment)
        && (!token || fingerprint == sha256Hex(*token));
}

QByteArray PushSentRecord::encoded() const
{
    // The date is stored as seconds with a fraction: 1.5 seconds after the reference date is
    // written as 1.5, and an earlier moment as a negative number.
    const QJsonObject object{
        {QStringLiteral("fingerprint"), fingerprint},
        {QStringLiteral("deviceId"), deviceId},
        {QStringLiteral("environment"), environment},
        {QStringLiteral("at"), double(at.toMSecsSinceEpoch() - referenceEpochMs) / 1000.0},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<PushSentRecord> PushSentRecord::decode(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue fingerprint = object.value(QLatin1String("fingerprint"));
    const QJsonValue deviceId = object.value(QLatin1String("deviceId"));
    const QJsonValue environment = object.value(QLatin1String("environment"));
    const QJsonValue at = object.value(QLatin1String("at"));
    // A missing or wrongly typed field rejects the whole record. The bound on the date keeps the
    // conversion in range: 1e14 seconds is 1e17 milliseconds, which still fits in qint64 after the
    // reference is added.
    if (!fingerprint.isString() || !deviceId.isString() || !environment.isString() || !at.isDouble()
        || !std::isfinite(at.toDouble()) || std::abs(at.toDouble()) > 1e14)
        return std::nullopt;
    // Rounds instead of truncating because the product can land just below a whole millisecond. A
    // stored 1.5 becomes 978307201500.
    return PushSentRecord{
        fingerprint.toString(), deviceId.toString(), environment.toString(),
        QDateTime::fromMSecsSinceEpoch(referenceEpochMs + std::llround(at.toDouble() * 1000.0), QTimeZone::utc())};
}

namespace PushRegistration {

Step step(const Facts &facts)
{
    // Everything below may dereference deviceId, so this check has to stay first. It also keeps a
    // second request from starting while one is being sent.
    if (!facts.deviceId || !facts.unlocked || facts.permission != PushPermission::allowed || facts.sending)
        return Step::nothing();
    // systemRequested stops the system from being asked again while its token is still awaited.
    if (!facts.token)
        return facts.systemRequested ? Step::nothing() : Step::registerWithSystem();
    const QString &token = *facts.token;
    // Comes before the record checks, so a recent failure delays first sends, changed tokens and
    // resends alike. waitAfterFailure is in seconds, and a gap exactly equal to it no longer
    // waits.
    if (facts.failedAt
        && facts.now.toMSecsSinceEpoch() - facts.failedAt->toMSecsSinceEpoch() < qint64(waitAfterFailure * 1000))
        return Step::nothing();
    if (!facts.record)
        return Step::send(token);
    const PushSentRecord &record = *facts.record;
    // One difference is enough: a renewed token on the same device changes the fingerprint and is
    // sent, as is the same token after a switch of environment.
    if (record.deviceId != *facts.deviceId || record.environment != PushEnvironments::rawValue(facts.environment)
        || record.fingerprint != sha256Hex(token))
        return Step::send(token);
    // The service, asked after our last accepted registration, holds no token
    // for this device: send it once more.
    if (facts.server && !facts.server->hasPush && facts.server->requestedAt > record.at
        && !facts.serverResent.contains(*facts.deviceId))
        return Step::resend(token);
    // Reached when the record is current and no resend is due. With a record from 10:00, a server
    // answer requested at 09:59 proves nothing, while one from 10:01 without a push token causes a
    // resend, unless serverResent already lists this device.
    return Step::nothing();
}

QString permissionName(const std::optional<PushPermission> &permission)
{
    if (!permission)
        return QStringLiteral("unknown");
    switch (*permission) {
    case PushPermission::notAsked:
        return QStringLiteral("notAsked");
    case PushPermission::allowed:
        return QStringLiteral("allowed");
    case PushPermission::denied:
        return QStringLiteral("denied");
    }
    // Reached only by a value outside the enumerators, which then reads the same as an absent
    // permission.
    return QStringLiteral("unknown");
}

QString stepName(const Step &step)
{
    switch (step.kind) {
    case Step::Kind::send:
        return QStringLiteral("send");
    case Step::Kind::resend:
        return QStringLiteral("resend");
    case Step::Kind::nothing:
        return QStringLiteral("nothing");
    case Step::Kind::registerWithSystem:
        return QStringLiteral("registerWithSystem");
    }
    return {};
}

JSONValue::Object body(const QString &token, PushEnvironment environment)
{
    // The environment goes out under "env", whereas the stored record calls it "environment"; the
    // two formats are separate.
    return {{QStringLiteral("token"), token}, {QStringLiteral("env"), PushEnvironments::rawValue(environment)}};
}

QString debugLine(const Facts &facts, const Step &step)
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Reads "none" without a record and "old" when signed out or when something differs. While the
    // token is absent, "current" covers only device and environment.
    QString record = QStringLiteral("none");
    if (facts.record)
        record = facts.deviceId && facts.record->matches(facts.token, *facts.deviceId, facts.environment)
            ? QStringLiteral("current")
            : QStringLiteral("old");
    // Prints only flags and names; the token, its fingerprint and the device id are kept out of
    // the line.
    return QStringLiteral("push: signedIn=") + flag(facts.deviceId.has_value()) + QStringLiteral(" unlocked=")
        + flag(facts.unlocked) + QStringLiteral(" permission=") + permissionName(facts.permission)
        + QStringLiteral(" token=") + flag(facts.token.has_value()) + QStringLiteral(" record=") + record
        + QStringLiteral(" env=") + PushEnvironments::rawValue(facts.environment) + QStringLiteral(" step=")
        + stepName(step);
}

} // namespace PushRegistration

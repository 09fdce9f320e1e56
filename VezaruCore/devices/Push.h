#pragma once
#include "base/JSONValue.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

// Push registration with the service: the values and the pure rule that
// decides the next step. The coordinator (PushCoordinator) carries it out.

// The push service environment that issued a device token.
enum class PushEnvironment { sandbox, production };

namespace PushEnvironments {
// Key of the application's information list naming its environment.
inline constexpr char infoKey[] = "VezaruPushEnvironment";
QString rawValue(PushEnvironment environment);
// Exactly "sandbox" or "production", case included.
std::optional<PushEnvironment> fromRaw(const QString &raw);
// None when suppressed, or when the value is missing, not text or not one of the two words.
std::optional<PushEnvironment> from(const QVariant &infoValue, bool suppressed);
} // namespace PushEnvironments

// The system's notification permission as last seen.
enum class PushPermission { notAsked, allowed, denied };

namespace PushToken {
// Two lowercase hex digits per byte, in byte order.
QString hex(const QByteArray &bytes);
// 32 to 200 characters of 0-9 and a-f.
bool isValid(const QString &token);
// sha256Hex of the token text; the token itself is never stored.
QString fingerprint(const QString &token);
} // namespace PushToken

// The last registration the service accepted. Stored as JSON with the
// keys "fingerprint", "deviceId", "environment" and "at" (seconds since
// 2001-01-01T00:00:00Z, with fraction), read and written whole.
struct PushSentRecord
{
    QString fingerprint;
    QString deviceId;
    QString environment;
    QDateTime at;

    bool matches(const std::optional<QString> &token, const QString &deviceId, PushEnvironment environment) const;

    QByteArray encoded() const;
    static std::optional<PushSentRecord> decode(const QByteArray &json);

    bool operator==(const PushSentRecord &) const = default;
};

// The service's view of this device.
struct PushServerFact
{
    bool hasPush = false;
    QDateTime requestedAt; // when the request that returned this view was sent
    bool operator==(const PushServerFact &) const = default;
};

namespace PushRegistration {

// No request goes out while less than this has passed since the last failure.
inline constexpr double waitAfterFailure = 60;

struct Facts
{
    std::optional<QString> deviceId;
    bool unlocked = false;
    std::optional<PushPermission> permission;
    std::optional<QString> token;
    bool systemRequested = false;
    bool sending = false;
    std::optional<PushSentRecord> record;
    PushEnvironment environment = PushEnvironment::production;
    std::optional<PushServerFact> server;
    QSet<QString> serverResent;
    std::optional<QDateTime> failedAt;
    QDateTime now;
    bool operator==(const Facts &) const = default;
};

struct Step
{
    enum class Kind { send, resend, nothing, registerWithSystem };
    Kind kind = Kind::nothing;
    QString token; // send and resend

    static Step send(const QString &token) { return {Kind::send, token}; }
    static Step resend(const QString &token) { return {Kind::resend, token}; }
    static Step nothing() { return {}; }
    static Step registerWithSystem() { return {Kind::registerWithSystem, {}}; }
    bool operator==(const Step &) const = default;
};

Step step(const Facts &facts);
// One log line for a decision; never holds the token.
QString debugLine(const Facts &facts, const Step &step);
// The request body: {"token": token, "env": raw environment}, nothing else.
JSONValue::Object body(const QString &token, PushEnvironment environment);
QString permissionName(const std::optional<PushPermission> &permission);
QString stepName(const Step &step);

} // namespace PushRegistration

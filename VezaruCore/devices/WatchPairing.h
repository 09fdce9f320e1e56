#pragma once
#include "devices/DeviceInfo.h"
#include "devices/WatchRecord.h"
#include "session/Session.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

// The rules by which a phone signs its paired watch in and out. The host
// gathers the facts, runs the rule and carries out the step.
namespace WatchPairing {

// Attempts allowed within an hour.
inline constexpr int maxTries = 3;

struct KnownDevices
{
    QSet<QString> ids;
    QDateTime fetchedAt;
    bool operator==(const KnownDevices &) const = default;
};

struct Facts
{
    std::optional<Session> phone; // none while the phone is signed out
    bool unlocked = false;
    bool paired = false;
    bool installed = false;
    std::optional<WatchRecord> record;
    bool paused = false; // no new sign-in while set and no record is kept
    std::optional<KnownDevices> devices;
    bool operator==(const Facts &) const = default;
};

struct Step
{
    enum class Kind { resend, signOutWatch, nothing, pair };
    Kind kind = Kind::nothing;
    std::optional<WatchRecord> record; // resend
    std::optional<QString> revoke; // signOutWatch; never set by the rule
    bool pause = false; // signOutWatch

    static Step resend(const WatchRecord &record) { return {Kind::resend, record, std::nullopt, false}; }
    static Step signOutWatch(bool pause) { return {Kind::signOutWatch, std::nullopt, std::nullopt, pause}; }
    static Step nothing() { return {}; }
    static Step pair() { return {Kind::pair, std::nullopt, std::nullopt, false}; }
    bool operator==(const Step &) const = default;
};

Step step(const Facts &facts);
// The watch's token and device id with the phone's client, names, zone and server.
Session watchSession(const Session &watch, const Session &phone);
// Fewer than three attempts within the last hour (ignoring any dated more
// than a minute ahead).
bool mayTry(const QList<QDateTime> &attempts, const QDateTime &now);
// Ids of watch devices the service created around `since` (5 s before to
// 120 s after) that are not known yet, in list order.
QStringList newWatchIds(const QList<DeviceInfo> &devices, const QSet<QString> &known,
                        const std::optional<QDateTime> &since);

} // namespace WatchPairing

#pragma once
#include "home/HomeOutcome.h"
#include "store/SnapshotCache.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

// Whether the home layout is on for this person, remembered between launches
// as the snapshot "crew.home" of the person's client.
struct HomeAvailability
{
    bool available = false;

    static inline const QString cacheKey = QStringLiteral("crew.home");

    // payload turns it on, notFound off; failure leaves it alone.
    void apply(HomeOutcome outcome);

    // {"available": bool}; none when the key is missing or not a boolean.
    QByteArray toJson() const;
    static std::optional<HomeAvailability> fromJson(const QByteArray &json);

    // The saved record; not available when there is none or it does not read.
    static HomeAvailability saved(const SnapshotCache &cache, const QString &client);
    // The saved record; none when there is none or it does not read.
    static std::optional<HomeAvailability> record(const SnapshotCache &cache, const QString &client);
    // Writes the record; failures are silent (the value in memory stays right).
    void save(const SnapshotCache &cache, const QString &client, const QDateTime &now) const;
    // Applies the outcome and saves the record only when it changed; true then.
    bool update(HomeOutcome outcome, const SnapshotCache &cache, const QString &client, const QDateTime &now);
    // The home layout flag: available, on a platform that has a home at all.
    bool layoutOn(const QString &platform) const;

    bool operator==(const HomeAvailability &) const = default;
};

// The client platforms that have a home layout at all.
namespace HomePlatforms {
const QSet<QString> &all(); // "ios", "macos", "watchos"
bool contains(const QString &platform); // exact, case-sensitive
} // namespace HomePlatforms

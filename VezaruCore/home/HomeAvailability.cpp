/*
 * Keeps track of whether the home layout is on. update applies an outcome to the value in memory
 * and, on a change, has save write it as JSON to the snapshot cache; record reads it back through
 * fromJson. layoutOn combines the value with a fixed set of platforms.
 */
#include "home/HomeAvailability.h"

#include "base/WirePlatform.h"

#include <QJsonDocument>
#include <QJsonObject>

void HomeAvailability::apply(HomeOutcome outcome)
{
    switch (outcome) {
    case HomeOutcome::payload:
        available = true;
        break;
    case HomeOutcome::notFound:
        available = false;
        break;
    case HomeOutcome::failure:
        break;
    }
}

QByteArray HomeAvailability::toJson() const
{
    return QJsonDocument(QJsonObject{{QStringLiteral("available"), available}}).toJson(QJsonDocument::Compact);
}

std::optional<HomeAvailability> HomeAvailability::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue value = doc.object().value(QLatin1String("available"));
    // Only a real boolean counts: 1 or "true" is treated as no record.
    if (!value.isBool())
        return std::nullopt;
    return HomeAvailability{value.toBool()};
}

HomeAvailability HomeAvailability::saved(const SnapshotCache &cache, const QString &client)
{
    // Here "nothing saved" and "saved as off" look the same; record tells them apart.
    return record(cache, client).value_or(HomeAvailability{});
}

std::optional<HomeAvailability> HomeAvailability::record(const SnapshotCache &cache, const QString &client)
{
    const auto snapshot = cache.read(client, cacheKey);
    if (!snapshot)
        return std::nullopt;
    return fromJson(snapshot->data);
}

void HomeAvailability::save(const SnapshotCache &cache, const QString &client, const QDateTime &now) const
{
    cache.write(client, cacheKey, toJson(), std::nullopt, now);
}

bool HomeAvailability::update(HomeOutcome outcome, const SnapshotCache &cache, const QString &client,
                              const QDateTime &now)
{
    const bool before = available;
    apply(outcome);
    // A notFound on a fresh value changes nothing, since available starts as false, so no record
    // is written.
    if (available == before)
        return false;
    save(cache, client, now);
    return true;
}

bool HomeAvailability::layoutOn(const QString &platform) const
{
    return available && HomePlatforms::contains(platform);
}

namespace HomePlatforms {

const QSet<QString> &all()
{
    static const QSet<QString> platforms{WirePlatform::phone, WirePlatform::desktop, WirePlatform::watch};
    return platforms;
}

bool contains(const QString &platform)
{
    return all().contains(platform);
}

} // namespace HomePlatforms

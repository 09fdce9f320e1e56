#include "store/SnapshotCache.h"
#include "base/Log.h"
#include "base/SafeFiles.h"
#include "store/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// The payloads are the person's own mail, goals and plans.
constexpr QFile::Permissions ownerFile = QFile::ReadOwner | QFile::WriteOwner;

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QByteArray SnapshotCache::Meta::toJson() const
{
    QJsonObject object;
    if (etag)
        object.insert(QStringLiteral("etag"), *etag);
    object.insert(QStringLiteral("savedAt"), savedAt);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<SnapshotCache::Meta> SnapshotCache::Meta::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    const QJsonValue saved = object.value(QStringLiteral("savedAt"));
    if (!saved.isDouble())
        return std::nullopt;
    Meta meta;
    meta.savedAt = saved.toDouble();
    const QJsonValue etag = object.value(QStringLiteral("etag"));
    if (etag.isString())
        meta.etag = etag.toString();
    else if (!etag.isUndefined() && !etag.isNull())
        return std::nullopt;
    return meta;
}

SnapshotCache::SnapshotCache(const QString &directory, CacheGate gate) : m_directory(directory), m_gate(std::move(gate))
{ }

QString SnapshotCache::defaultDirectory()
{
    const QString base = DataFolder::path();
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("/cache");
}

bool SnapshotCache::isSafeName(QStringView name)
{
    if (name.isEmpty() || name.size() > 128 || name == u"." || name.contains(u".."))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
            || u == '_' || u == '.';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<SnapshotCache::Snapshot> SnapshotCache::read(const QString &client, const QString &key) const
{
    if (m_directory.isEmpty() || !isSafeName(client) || !isSafeName(key))
        return std::nullopt;
    const QString base = m_directory + QLatin1Char('/') + client + QLatin1Char('/') + key;
    const auto data = readWhole(base + QStringLiteral(".json"));
    if (!data)
        return std::nullopt;
    const auto metaBytes = readWhole(base + QStringLiteral(".meta"));
    if (!metaBytes)
        return std::nullopt;
    const auto meta = Meta::fromJson(*metaBytes);
    if (!meta || !std::isfinite(meta->savedAt))
        return std::nullopt;
    const QDateTime savedAt = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(meta->savedAt * 1000)), Qt::UTC);
    return Snapshot{*data, meta->etag, savedAt};
}

void SnapshotCache::write(const QString &client, const QString &key, const QByteArray &data,
                          const std::optional<QString> &etag, const QDateTime &savedAt) const
{
    if (m_directory.isEmpty() || !m_gate.isOpen())
        return;
    // The client id and goal ids come from the service; they must stay file names.
    if (!isSafeName(client) || !isSafeName(key)) {
        qCWarning(logStore) << "skipped a snapshot whose name is not a plain file name";
        return;
    }
    const QString folder = m_directory + QLatin1Char('/') + client;
    if (!SafeFiles::makeFolders(folder))
        qCWarning(logStore) << "could not make the cache folder";
    const QString base = folder + QLatin1Char('/') + key;
    const QString metaPath = base + QStringLiteral(".meta");

    // The old meta goes first and the new one only lands after the payload did:
    // otherwise a fresh entity tag could vouch for stale bytes, and a later 304
    // would confirm them.
    if (QFileInfo::exists(metaPath) && !QFile::remove(metaPath)) {
        qCWarning(logStore) << "could not drop an old snapshot record;" << key << "not written";
        return;
    }
    if (!SafeFiles::writeWhole(base + QStringLiteral(".json"), data, ownerFile)) {
        qCWarning(logStore) << "could not write the snapshot of" << key;
        return;
    }
    const Meta meta{etag, savedAt.isValid() ? double(savedAt.toMSecsSinceEpoch()) / 1000.0 : 0.0};
    if (!SafeFiles::writeWhole(metaPath, meta.toJson(), ownerFile))
        qCWarning(logStore) << "could not write the snapshot record of" << key;
}

void SnapshotCache::clear() const
{
    if (m_directory.isEmpty())
        return;
    QDir(m_directory).removeRecursively();
}

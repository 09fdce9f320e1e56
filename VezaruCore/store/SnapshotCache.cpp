#include "store/SnapshotCache.h"
#include "base/Log.h"
#include "base/SafeFiles.h"
#include "store/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>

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

// One lock for the file operations of every cache: a write of one key's pair,
// a read of one, and clear().
QBasicMutex fileLock;

// One thread, so the queued writes of a key land in the order they were made.
// Writes still waiting when the application object goes are dropped (it is a
// cache); only one already running is waited for, so that none runs while the
// process takes down its statics.
struct Writer
{
    QThreadPool pool;

    Writer()
    {
        pool.setObjectName(QStringLiteral("snapshot writer"));
        pool.setMaxThreadCount(1);
        // Made first, so that a write's warning still finds it at exit.
        (void)logStore();
        qAddPostRoutine(&Writer::stopAtExit);
    }
    ~Writer()
    {
        qRemovePostRoutine(&Writer::stopAtExit);
        stop();
    }
    void stop()
    {
        pool.clear();
        pool.waitForDone();
    }
    static Writer &instance()
    {
        static Writer writer;
        return writer;
    }
    static void stopAtExit() { instance().stop(); }
};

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
    std::optional<QByteArray> data;
    std::optional<QByteArray> metaBytes;
    {
        const QMutexLocker locked(&fileLock);
        data = readWhole(base + QStringLiteral(".json"));
        if (!data)
            return std::nullopt;
        metaBytes = readWhole(base + QStringLiteral(".meta"));
    }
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
    if (m_directory.isEmpty())
        return;
    // The client id and goal ids come from the service; they must stay file names.
    if (!isSafeName(client) || !isSafeName(key)) {
        qCWarning(logStore) << "skipped a snapshot whose name is not a plain file name";
        return;
    }
    // The gate is checked under the lock: a sign-out closes it and then clears,
    // so this write either lands before the clear or not at all.
    const QMutexLocker locked(&fileLock);
    if (!m_gate.isOpen())
        return;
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

void SnapshotCache::writeLater(const QString &client, const QString &key, const QByteArray &data,
                               const std::optional<QString> &etag, const QDateTime &savedAt) const
{
    if (m_directory.isEmpty() || !m_gate.isOpen())
        return;
    Writer::instance().pool.start(
        [cache = *this, client, key, data, etag, savedAt] { cache.write(client, key, data, etag, savedAt); });
}

QFuture<void> SnapshotCache::written()
{
    // Queued behind every write so far; a marker dropped at exit ends cancelled.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    Writer::instance().pool.start([promise] { promise->finish(); });
    return done;
}

void SnapshotCache::clear() const
{
    if (m_directory.isEmpty())
        return;
    const QMutexLocker locked(&fileLock);
    QDir(m_directory).removeRecursively();
}

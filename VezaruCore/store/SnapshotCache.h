#pragma once
#include "store/CacheGate.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>

#include <optional>

// The last fresh answer of each dash resource on disk, per signed-in client:
// <directory>/<client>/<key>.json holds the bytes as received and
// <key>.meta their entity tag and when they were saved. A plain value naming a
// folder; nothing is kept in memory. Reads and writes never report an error:
// a cache that cannot be used just means starting without a snapshot.
// The writes, reads and clears of every cache in the process take turns on
// one lock, so a read never pairs one write's bytes with another's record, and
// a write that finds the gate open cannot land after a clear() that followed
// the gate's closing.
class SnapshotCache
{
public:
    struct Meta
    {
        std::optional<QString> etag;
        double savedAt = 0; // seconds since 1970, UTC

        QByteArray toJson() const;
        // none unless a JSON object with a numeric "savedAt" and a text or null "etag".
        static std::optional<Meta> fromJson(const QByteArray &json);
    };

    struct Snapshot
    {
        QByteArray data;
        std::optional<QString> etag;
        QDateTime savedAt;
    };

    // An empty directory makes a cache that neither reads nor writes.
    explicit SnapshotCache(const QString &directory = defaultDirectory(), CacheGate gate = {});

    // "Vezaru/cache" under the application's data folder.
    static QString defaultDirectory();

    QString directory() const { return m_directory; }

    std::optional<Snapshot> read(const QString &client, const QString &key) const;
    // Nothing is written once the gate is closed.
    void write(const QString &client, const QString &key, const QByteArray &data, const std::optional<QString> &etag,
               const QDateTime &savedAt) const;
    // The same write, queued on the process's one snapshot writer thread; it
    // returns at once and shares the bytes rather than copying them. Writes run
    // one at a time in the order queued (the later write of a key stays) and
    // check the gate when they run. Writes still queued at exit are dropped.
    void writeLater(const QString &client, const QString &key, const QByteArray &data,
                    const std::optional<QString> &etag, const QDateTime &savedAt) const;
    // For tests: finishes once every write queued before the call has run.
    static QFuture<void> written();
    // Removes every snapshot of every client (sign-out).
    void clear() const;

    // Client ids and keys become file names: letters, digits, "-", "_" and ".",
    // never "." alone nor "..", at most 128 characters.
    static bool isSafeName(QStringView name);

    const CacheGate &gate() const { return m_gate; }

private:
    QString m_directory;
    CacheGate m_gate;
};

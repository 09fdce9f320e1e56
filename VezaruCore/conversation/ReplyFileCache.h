#pragma once
#include "conversation/ThreadAttachment.h"
#include "store/CacheGate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

// On-disk copies of files attached to the assistant's replies:
// <directory>/<scope>/<file id>/<name>. The folder is the state; nothing is
// held in memory. Only 32-hex file ids get a place, and every path it hands
// out lies inside the directory. Main thread; synchronous file operations.
class ReplyFileCache
{
public:
    enum class Failure { NoId, Write };

    static constexpr int keepDays = 30;

    explicit ReplyFileCache(QString directory, CacheGate gate = {})
        : m_directory(std::move(directory)), m_gate(std::move(gate))
    { }
    // "reply-files" beside the snapshot cache folder.
    static QString defaultDirectory();
    // "reply-files" beside the given snapshot cache folder; empty for an empty one.
    static QString directoryBeside(const QString &snapshotDirectory);

    QString directory() const { return m_directory; }

    // A safe single path component; never empty.
    static QString safeName(const QString &name);

    // None when the attachment has no valid file id.
    std::optional<QString> folderPath(const ThreadAttachment &file, const QString &scope) const;
    std::optional<QString> filePath(const ThreadAttachment &file, const QString &scope) const;
    // The path when a non-empty regular file is there.
    std::optional<QString> cachedPath(const ThreadAttachment &file, const QString &scope) const;
    // The same as file URLs, for opening.
    std::optional<QUrl> folderURL(const ThreadAttachment &file, const QString &scope) const;
    std::optional<QUrl> fileURL(const ThreadAttachment &file, const QString &scope) const;
    std::optional<QUrl> cachedURL(const ThreadAttachment &file, const QString &scope) const;
    // Writes the bytes atomically, owner-only (0600); none when written. A
    // closed gate refuses the write.
    std::optional<Failure> store(const QByteArray &data, const ThreadAttachment &file, const QString &scope) const;
    // Removes file folders whose newest file is older than 30 days before `now`.
    void prune(const QDateTime &now) const;
    // Removes everything (sign-out).
    void clear() const;

private:
    QString m_directory;
    CacheGate m_gate;
};

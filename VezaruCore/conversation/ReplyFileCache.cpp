/*
 * Keeps files from replies on disk, each at directory/scope/file id/name. The same path builders
 * serve storing and lookup, so a file is found again under the scope, id and name it was stored
 * with. An empty directory switches the cache off: paths come back as none, store fails, and prune
 * and clear do nothing.
 */
#include "conversation/ReplyFileCache.h"

#include "base/Graphemes.h"
#include "base/SafeFiles.h"
#include "net/FileID.h"
#include "store/SnapshotCache.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

QString ReplyFileCache::defaultDirectory()
{
    return directoryBeside(SnapshotCache::defaultDirectory());
}

QString ReplyFileCache::directoryBeside(const QString &snapshotDirectory)
{
    // "/x/snap/" gives "/x/reply-files", a sibling of the snapshots. An empty input stays empty
    // and does not turn into a relative path.
    if (snapshotDirectory.isEmpty())
        return {};
    // Cleaned first: with a trailing "/" the parent would be the folder itself.
    return QFileInfo(QDir::cleanPath(snapshotDirectory)).path() + QStringLiteral("/reply-files");
}

QString ReplyFileCache::safeName(const QString &name)
{
    const QString piece = SafeFiles::lastNamePiece(name);
    QString kept;
    kept.reserve(piece.size());
    // Goes by whole code points, since a QChar can be half of one. Control and format characters
    // are dropped because they do not show, and a direction mark among them can make a name read
    // differently from what it is.
    for (const char32_t scalar : piece.toUcs4()) {
        const auto category = QChar::category(scalar);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        kept.append(QString::fromUcs4(&scalar, 1));
    }
    qsizetype from = 0;
    qsizetype to = kept.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(kept[from]))
        ++from;
    while (to > from && blank(kept[to - 1]))
        --to;
    kept = kept.mid(from, to - from);
    // Without leading dots a name cannot be "." or ".." or a hidden file; ".." ends up empty and
    // becomes "file".
    while (kept.startsWith(u'.'))
        kept.remove(0, 1);
    if (Graphemes::count(kept) > 120)
        kept = Graphemes::left(kept, 120);
    return kept.isEmpty() ? QStringLiteral("file") : kept;
}

std::optional<QString> ReplyFileCache::folderPath(const ThreadAttachment &file, const QString &scope) const
{
    // The id becomes a folder name: only the file-id form is ever used.
    if (!isFileID(file.id) || m_directory.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(m_directory) + u'/' + safeName(scope) + u'/' + file.id;
}

std::optional<QString> ReplyFileCache::filePath(const ThreadAttachment &file, const QString &scope) const
{
    const std::optional<QString> folder = folderPath(file, scope);
    if (!folder)
        return std::nullopt;
    const QString path = *folder + u'/' + safeName(file.name);
    // safeName leaves no separator and no leading dot, so this always holds;
    // checked anyway since the path is handed to other code.
    const QString root = QDir::cleanPath(m_directory) + u'/';
    // The root ends in "/", so a sibling such as "reply-files2" does not pass as being inside.
    if (!QDir::cleanPath(path).startsWith(root))
        return std::nullopt;
    return path;
}

std::optional<QString> ReplyFileCache::cachedPath(const ThreadAttachment &file, const QString &scope) const
{
    const std::optional<QString> path = filePath(file, scope);
    if (!path)
        return std::nullopt;
    const QFileInfo info(*path);
    // A link could lead out of the cache; only a plain file of some size counts.
    if (!info.exists() || info.isSymLink() || !info.isFile() || info.size() <= 0)
        return std::nullopt;
    return path;
}

namespace {
std::optional<QUrl> asURL(const std::optional<QString> &path)
{
    if (!path)
        return std::nullopt;
    return QUrl::fromLocalFile(*path);
}
} // namespace

std::optional<QUrl> ReplyFileCache::folderURL(const ThreadAttachment &file, const QString &scope) const
{
    return asURL(folderPath(file, scope));
}

std::optional<QUrl> ReplyFileCache::fileURL(const ThreadAttachment &file, const QString &scope) const
{
    return asURL(filePath(file, scope));
}

std::optional<QUrl> ReplyFileCache::cachedURL(const ThreadAttachment &file, const QString &scope) const
{
    return asURL(cachedPath(file, scope));
}

std::optional<ReplyFileCache::Failure> ReplyFileCache::store(const QByteArray &data, const ThreadAttachment &file,
                                                             const QString &scope) const
{
    // A closed gate is reported like a failed write, before any folder is made.
    if (!m_gate.isOpen())
        return Failure::Write;
    const std::optional<QString> folder = folderPath(file, scope);
    const std::optional<QString> path = filePath(file, scope);
    // NoId also covers an empty cache directory, as that leaves no path either.
    if (!folder || !path)
        return Failure::NoId;
    // A linked file folder could lead out of the cache.
    if (!SafeFiles::makeFolders(*folder) || QFileInfo(*folder).isSymLink())
        return Failure::Write;
    if (!SafeFiles::writeWhole(*path, data, kOwnerFile))
        return Failure::Write;
    return std::nullopt;
}

void ReplyFileCache::prune(const QDateTime &now) const
{
    // Age is judged per file folder by its newest item, so one recent item keeps the older ones
    // beside it. The day's 86'400 seconds are multiplied as qint64, which keeps a large keepDays
    // from overflowing an int.
    const QDateTime cutOff = now.addSecs(-qint64(keepDays) * 86'400);
    const QDir root(m_directory);
    if (m_directory.isEmpty() || !root.exists())
        return;
    const auto entries = [](const QString &path) {
        return QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    for (const QFileInfo &scope : entries(root.path())) {
        // Stray files and links at the scope level are left alone; following a linked scope would
        // delete files outside the cache.
        if (!scope.isDir() || scope.isSymLink())
            continue;
        for (const QFileInfo &folder : entries(scope.filePath())) {
            // Stays invalid for an empty folder, a stray file or a link, and these are then
            // removed whatever their age.
            QDateTime newest;
            if (folder.isDir() && !folder.isSymLink()) {
                for (const QFileInfo &item : entries(folder.filePath())) {
                    const QDateTime changed = item.lastModified();
                    if (changed.isValid() && (!newest.isValid() || changed > newest))
                        newest = changed;
                }
            }
            if (newest.isValid() && newest >= cutOff)
                continue;
            // A link takes the second branch, which removes the link itself and not its target.
            if (folder.isDir() && !folder.isSymLink())
                QDir(folder.filePath()).removeRecursively();
            else
                QFile::remove(folder.filePath());
        }
    }
}

void ReplyFileCache::clear() const
{
    // QDir with an empty path means the working directory, which must not be deleted.
    if (!m_directory.isEmpty())
        QDir(m_directory).removeRecursively();
}

/*
 * Keeps downloaded reply files on disk under root, scope, file id and file name, in folders and
 * files only the owner can open. folderPath and filePath work out where a file belongs without
 * touching the disk, cachedPath adds the test that it is really there, and the URL methods wrap
 * the three. store writes through a temporary file and obeys the session's gate. prune removes
 * folders with nothing recent in them, and clear removes the whole root.
 */
#include "ReplyFileCache.h"

#include "FileID.h"
#include "Graphemes.h"
#include "SnapshotCache.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A folder needs the execute bit to be entered; files go without it.
constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;

bool makeFolder(const QString &path)
{
    // Each missing level is made owner-only; mkdir's mode passes through the umask.
    const QString clean = QDir::cleanPath(path);
    QStringList missing;
    QString at = clean;
    // Climbs to the nearest level that exists, putting each missing one in front so that parents
    // are made before children. With /a present, /a/b/c gives /a/b and then /a/b/c.
    while (!at.isEmpty() && !QFileInfo(at).exists()) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    for (const QString &folder : std::as_const(missing)) {
        // A failed mkdir is accepted when the folder is there after all, for instance because
        // another writer made it in the meantime.
        if (!QDir().mkdir(folder, kOwnerFolder) && !QFileInfo(folder).isDir())
            return false;
        QFile::setPermissions(folder, kOwnerFolder);
    }
    const QFileInfo info(clean);
    // A path that already existed skips the loop, so this is where a file or a link in the
    // folder's place is refused.
    return info.isDir() && !info.isSymLink();
}

} // namespace

QString ReplyFileCache::defaultDirectory()
{
    const QString snapshots = QDir::cleanPath(SnapshotCache::defaultDirectory());
    // Sits beside the snapshot folder, not inside it.
    return QFileInfo(snapshots).path() + QStringLiteral("/reply-files");
}

// Reduces a name to one path component: "../a/.b.txt" gives "b.txt", and ".." or an empty name
// gives "file". Scopes go through it as well as file names.
QString ReplyFileCache::safeName(const QString &name)
{
    QString piece;
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        piece = parts.last();

    QString kept;
    kept.reserve(piece.size());
    // Goes by code point, not by UTF-16 unit, so a character stored as a surrogate pair stays
    // whole.
    for (const char32_t scalar : piece.toUcs4()) {
        const auto category = QChar::category(scalar);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        kept.append(QString::fromUcs4(&scalar, 1));
    }
    qsizetype from = 0;
    qsizetype to = kept.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // Blanks go before dots: " .x" first becomes ".x", and only then does the dot stand at the
    // front where the next loop removes it.
    while (from < to && blank(kept[from]))
        ++from;
    while (to > from && blank(kept[to - 1]))
        --to;
    kept = kept.mid(from, to - from);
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

// No value means success. NoId covers both an id of the wrong form and a cache without a
// directory; the other failures are Write.
std::optional<ReplyFileCache::Failure> ReplyFileCache::store(const QByteArray &data, const ThreadAttachment &file,
                                                             const QString &scope) const
{
    const std::optional<QString> folder = folderPath(file, scope);
    const std::optional<QString> path = filePath(file, scope);
    if (!folder || !path)
        return Failure::NoId;
    // The gate is asked before makeFolder; the other way round, a closed session would get its
    // removed folders back.
    if (!m_gate.isOpen() || !makeFolder(*folder))
        return Failure::Write;
    // The data goes to a temporary file that commit renames into place, so a failure on the way
    // leaves an earlier copy as it was.
    QSaveFile out(*path);
    if (!out.open(QIODevice::WriteOnly))
        return Failure::Write;
    // Owner read and write only, never executable: set before the rename.
    out.setPermissions(kOwnerFile);
    if (out.write(data) != data.size() || !out.commit())
        return Failure::Write;
    QFile::setPermissions(*path, kOwnerFile);
    return std::nullopt;
}

void ReplyFileCache::prune(const QDateTime &now) const
{
    // Widened to qint64 before multiplying by the seconds in a day; seven days would be 604,800
    // seconds back.
    const QDateTime cutOff = now.addSecs(-qint64(keepDays) * 86'400);
    const QDir root(m_directory);
    // An empty path makes QDir mean the working directory, so without this test the loop would
    // delete from there.
    if (m_directory.isEmpty() || !root.exists())
        return;
    const auto entries = [](const QString &path) {
        // Hidden and system entries are asked for, so dot files and broken links are seen too.
        return QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    for (const QFileInfo &scope : entries(root.path())) {
        if (!scope.isDir() || scope.isSymLink())
            continue;
        for (const QFileInfo &folder : entries(scope.filePath())) {
            // The newest file decides for its folder: with a 30-day limit, files 3 and 40 days old
            // both stay. An empty folder, or a stray file or link at this level, leaves newest
            // invalid and is removed whatever its age.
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
            // A link is removed as a link; removing it recursively would empty the folder it
            // points to.
            if (folder.isDir() && !folder.isSymLink())
                QDir(folder.filePath()).removeRecursively();
            else
                QFile::remove(folder.filePath());
        }
    }
}

void ReplyFileCache::clear() const
{
    // The same empty-path rule as in prune, with more at stake: this would delete the working
    // directory.
    if (!m_directory.isEmpty())
        QDir(m_directory).removeRecursively();
}

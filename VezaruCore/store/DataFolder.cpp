#include "store/DataFolder.h"
#include "base/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kName = QStringLiteral("Vezaru");

bool removeEntry(const QFileInfo &entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

// Moves every entry of `from` into `to` (the new place wins on a clash), then
// removes `from`. True when `from` is gone.
bool moveUp(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isDir())
        return !QFileInfo::exists(from);
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        const QFileInfo existing(target);
        const bool moved = existing.exists() || existing.isSymLink() ? removeEntry(entry)
                                                                     : QDir().rename(entry.absoluteFilePath(), target);
        if (!moved)
            qCWarning(logStore) << "could not move an entry of the old data folder:" << entry.fileName();
    }
    return QDir().rmdir(from) || !QFileInfo::exists(from);
}

} // namespace

namespace DataFolder {

QString path()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return home.isEmpty() ? QString() : under(home);
}

QString under(const QString &dataHome)
{
    return QDir::cleanPath(dataHome) + QLatin1Char('/') + kName;
}

bool moveOldData(const QString &dataHome)
{
    if (dataHome.isEmpty())
        return true;
    const QString folder = under(dataHome);
    const QString middle = folder + QLatin1Char('/') + kName; // the old widget folder
    const QString deepest = middle + QLatin1Char('/') + kName; // the old cache's parent
    if (!QFileInfo(middle).isDir())
        return true;
    // The deepest first: once it is gone, the middle folder holds no entry
    // named like itself.
    const bool deepestGone = moveUp(deepest, folder);
    const bool middleGone = deepestGone && moveUp(middle, folder);
    if (middleGone)
        qCInfo(logStore) << "moved the data of an earlier version into one folder";
    return middleGone;
}

} // namespace DataFolder

#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Writing a whole file so that a reader never meets half of one, and making
// owner-only folders. Main thread; synchronous file operations.
namespace SafeFiles {

// Writes beside the target and renames over it; false leaves any old file as
// it was. With `permissions`, the new file gets exactly those.
bool writeWhole(const QString &path, const QByteArray &bytes,
                std::optional<QFile::Permissions> permissions = std::nullopt);

// Makes every missing folder on the way, owner-only (0700); true when `path`
// is a folder afterwards.
bool makeFolders(const QString &path);

// The last non-empty piece of a name split at "/" and "\", or empty: what is
// left of an outside file name once any folders in it are dropped.
QString lastNamePiece(const QString &name);

} // namespace SafeFiles

#include "base/SafeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace SafeFiles {

bool writeWhole(const QString &path, const QByteArray &bytes, std::optional<QFile::Permissions> permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set on the temporary file, so the file never shows wider permissions.
    if (permissions && !file.setPermissions(*permissions))
        return false;
    // Flush before committing: Qt 6.4's commit() ignores an error of its own final
    // flush (a full disk) and would rename a cut-off file into place.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false; // an uncommitted QSaveFile leaves the old file alone
    if (!file.commit())
        return false;
    if (permissions)
        QFile::setPermissions(path, *permissions);
    return true;
}

bool makeFolders(const QString &path)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QStringList missing;
    QFileInfo at(QDir::cleanPath(path));
    while (!at.exists()) {
        missing.prepend(at.absoluteFilePath());
        const QString parent = at.absolutePath();
        if (parent == at.absoluteFilePath())
            return false;
        at = QFileInfo(parent);
    }
    if (!at.isDir())
        return false;
    for (const QString &folder : std::as_const(missing)) {
        if (!QDir().mkdir(folder, ownerOnly) && !QFileInfo(folder).isDir())
            return false;
        QFile::setPermissions(folder, ownerOnly); // mkdir's mode passes through the umask
    }
    return true;
}

QString lastNamePiece(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = name.split(separators, Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace SafeFiles

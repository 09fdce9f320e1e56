/*
 * Feeds each attachment's id, name, kind and thumbnail to views as model roles; a role it does not
 * know gives an invalid QVariant.
 */
#include "conversation/AttachedFilesModel.h"

#include "conversation/ChatFile.h"

QHash<int, QByteArray> AttachedFilesModel::roleNames() const
{
    return {{FileIdRole, "fileId"}, {NameRole, "name"}, {KindRole, "kind"}, {ThumbnailRole, "thumbnail"}};
}

QString AttachedFilesModel::keyOf(const OutgoingAttachment &file) const
{
    return file.id.toString(QUuid::WithoutBraces);
}

QVariant AttachedFilesModel::roleData(const OutgoingAttachment &file, int role) const
{
    switch (role) {
    case FileIdRole:
        return keyOf(file);
    case NameRole:
        return file.name;
    case KindRole:
        return int(ChatFile::kindOf(file.kind));
    case ThumbnailRole:
        // Built anew on each request: the JPEG bytes travel inside the address itself as Base64.
        return file.thumbnail
            ? QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(file.thumbnail->toBase64())
            : QString();
    }
    return {};
}

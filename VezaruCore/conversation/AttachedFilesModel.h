#pragma once
#include "base/KeyedList.h"
#include "conversation/OutgoingAttachment.h"

// The files going with the next message, in the order they were added, keyed
// by their id: each comes and goes as a row of its own.
class AttachedFilesModel : public KeyedList<OutgoingAttachment>
{
    Q_OBJECT

public:
    enum Role {
        FileIdRole = Qt::UserRole + 1,
        NameRole,
        KindRole, // a ChatFile::Kind
        ThumbnailRole, // a data address of the photo's thumbnail, else empty
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const OutgoingAttachment &file) const override;
    QVariant roleData(const OutgoingAttachment &file, int role) const override;
};

#pragma once
#include "base/KeyedList.h"
#include "conversation/ChatSession.h"

// The person's messages on their way, oldest first, keyed by their id (a
// retry is a new message): a message that is delivered, fails or uploads
// further changes in place.
class OutgoingListModel : public KeyedList<ChatOutgoing>
{
    Q_OBJECT

public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        TextRole,
        FailureRole, // the sentence of a failed post, else empty
        FailedRole,
        DeliveredRole,
        UploadingRole, // files still going up: neither failed nor delivered, with a progress
        ProgressRole, // 0..1
        CidRole,
        FilesRole, // a list of ThreadFile
        SummaryRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

    // The words assistive technologies read for the message: its text, its
    // files' names, or "message" when it has neither.
    static QString summary(const ChatOutgoing &message);

protected:
    QString keyOf(const ChatOutgoing &message) const override;
    QVariant roleData(const ChatOutgoing &message, int role) const override;
};

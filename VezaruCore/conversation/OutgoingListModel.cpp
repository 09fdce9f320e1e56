/*
 * Lays out each outgoing message as roles for a list view. The values are worked out from the
 * message when a role is read, so nothing has to be kept in step here; a missing failure reads as
 * an empty text and a missing progress as 0.0.
 */
#include "conversation/OutgoingListModel.h"

#include "conversation/ThreadFile.h"

QHash<int, QByteArray> OutgoingListModel::roleNames() const
{
    return {
        {MessageIdRole, "messageId"}, {TextRole, "text"},         {FailureRole, "failure"},
        {FailedRole, "failed"},       {DeliveredRole, "delivered"}, {UploadingRole, "uploading"},
        {ProgressRole, "progress"},   {CidRole, "cid"},           {FilesRole, "files"},
        {SummaryRole, "summary"},
    };
}

QString OutgoingListModel::summary(const ChatOutgoing &message)
{
    QStringList names;
    for (const OutgoingAttachment &file : message.attachments)
        names << file.name;
    const QString joined = names.join(QStringLiteral(", "));
    // "Look" with a.png and b.pdf reads "Look, with a.png, b.pdf"; without words only the names
    // are left.
    if (message.text.isEmpty())
        return joined.isEmpty() ? QStringLiteral("message") : joined;
    return joined.isEmpty() ? message.text : message.text + QStringLiteral(", with ") + joined;
}

QString OutgoingListModel::keyOf(const ChatOutgoing &message) const
{
    // Also serves as the messageId role, so a view and the list name a message by the same text.
    return message.id.toString(QUuid::WithoutBraces);
}

QVariant OutgoingListModel::roleData(const ChatOutgoing &message, int role) const
{
    switch (role) {
    case MessageIdRole:
        return keyOf(message);
    case TextRole:
        return message.text;
    case FailureRole:
        return message.failure.value_or(QString());
    case FailedRole:
        return message.failure.has_value();
    case DeliveredRole:
        return message.delivered;
    case UploadingRole:
        // A message without files has no progress and so does not count as uploading.
        return !message.failure && !message.delivered && message.progress.has_value();
    case ProgressRole:
        return message.progress.value_or(0.0);
    case CidRole:
        return message.cid;
    case FilesRole: {
        QList<ThreadFile> files;
        for (const OutgoingAttachment &file : message.attachments)
            files.append(ThreadFile::of(file));
        return QVariant::fromValue(files);
    }
    case SummaryRole:
        return summary(message);
    }
    return {};
}

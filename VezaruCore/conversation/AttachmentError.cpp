/*
 * Maps each attachment error to a fixed English sentence and lists them all.
 */
#include "conversation/AttachmentError.h"

QString attachmentErrorMessage(AttachmentError error)
{
    switch (error) {
    case AttachmentError::Count:
        // The figures in these sentences are typed out, so they must change together with
        // maxFiles, maxFileBytes and maxTotalBytes.
        return QStringLiteral("You can send up to 4 files at a time.");
    case AttachmentError::Size:
        return QStringLiteral("One of those files is over 10 MB. Try a smaller one.");
    case AttachmentError::Total:
        return QStringLiteral("Those files come to more than 25 MB together. Send fewer at a time.");
    case AttachmentError::Type:
        return QStringLiteral("That kind of file cannot be read here. Send a photo, a PDF or a text file.");
    case AttachmentError::Unreadable:
        return QStringLiteral("One of those files could not be read. Try adding it again.");
    }
    return {};
}

QList<AttachmentError> allAttachmentErrors()
{
    // Written out by hand: a new enumerator must be added here as well as to the switch.
    return {AttachmentError::Count, AttachmentError::Size, AttachmentError::Total, AttachmentError::Type,
            AttachmentError::Unreadable};
}

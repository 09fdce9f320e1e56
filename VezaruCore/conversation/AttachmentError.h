#pragma once
#include <QList>
#include <QString>

// Why a picked file, or a set of them, cannot go out with a message.
enum class AttachmentError { Count, Size, Total, Type, Unreadable };

// The sentence the composer shows.
QString attachmentErrorMessage(AttachmentError error);
// Every case, in order.
QList<AttachmentError> allAttachmentErrors();

#pragma once
#include "conversation/OutgoingAttachment.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The body of a message with files, written straight into one buffer:
// {"text":..,"cid":..,"attachments":[{"name":..,"data":"<base64>"},..]}.
// Kinds and thumbnails stay on this side.
namespace CaptureBody {
QByteArray json(const QString &text, const QString &cid, const QList<OutgoingAttachment> &attachments);
// The text as a JSON string, quotes included.
QByteArray quoted(const QString &text);
} // namespace CaptureBody

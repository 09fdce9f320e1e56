#pragma once
#include "conversation/AttachmentError.h"
#include "conversation/OutgoingAttachment.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// Turns picked files into attachments and checks the limits of one message.
// Pure functions over their arguments: safe on any thread.
namespace AttachmentPrep {

inline constexpr int maxFiles = 4;
inline constexpr qint64 maxFileBytes = 10'485'760; // per file
inline constexpr qint64 maxTotalBytes = 26'214'400; // per message
inline constexpr int maxPixels = 2048; // longer side of a sent photo
inline constexpr int thumbnailPixels = 240; // longer side of a thumbnail
inline constexpr double jpegQuality = 0.82;
inline constexpr double thumbnailQuality = 0.7;
inline constexpr qint64 maxImageBytes = 83'886'080; // largest file decoded as an image

using Prepared = std::variant<OutgoingAttachment, AttachmentError>;
using Read = std::variant<QByteArray, AttachmentError>;

// One picked file's bytes and the name it had.
Prepared prepare(const QByteArray &data, const QString &name);
// Reads a picked file: regular files only, never more than maxImageBytes
// (a larger file is `Size`); anything else, or a read error, is `Unreadable`.
Read readFile(const QString &path);
// readFile, then prepare with the file's own name.
Prepared prepareFile(const QString &path);

// The first broken limit of one message, in the order count, size, total.
std::optional<AttachmentError> validate(const QList<OutgoingAttachment> &files);

std::optional<OutgoingAttachment::Kind> kind(const QByteArray &data);

// Exposed for tests.
QString fileName(const QString &name, const QString &ext);
QString cleaned(const QString &name);
QString photoName(const QString &name);
bool hasControlCharacters(const QString &text);
// Decodes `data` no larger than maxPixels on its longer side, turned upright,
// and writes it as one JPEG; none when any step fails.
std::optional<QByteArray> jpeg(const QByteArray &data, int maxPixels, double quality);

} // namespace AttachmentPrep

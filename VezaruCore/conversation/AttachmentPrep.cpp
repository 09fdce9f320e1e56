/*
 * Reads picked files, decides from their bytes what they are, and builds the attachments that go
 * out. prepareFile() passes the bytes from readFile() to prepare(), which sends PDF and text
 * unchanged and treats everything else as a picture to decode, shrink and write again as JPEG.
 * Failures travel as an AttachmentError inside the returned variant. validate() then checks a
 * whole set against the limits of one message, on the bytes that will be sent.
 */
#include "conversation/AttachmentPrep.h"

#include "base/Graphemes.h"
#include "base/SafeFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AttachmentPrep {

namespace {

// Decoded at no more than `maxPixels` on the longer side, turned upright.
QImage decodeUpright(const QByteArray &data, int maxPixels)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Big photos are decoded straight to the reduced size where the format can.
    if (size.isValid() && std::max(size.width(), size.height()) > maxPixels) {
        // The limit is a square box, so it holds whichever way the photo is turned: 8000x6000
        // becomes 2048x1536. A very thin picture such as 10000x1 would round to a height of 0,
        // hence the minimum of 1x1.
        QSize scaled = size.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio);
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Catches pictures whose size the reader could not tell before decoding; they were read at
    // full size.
    if (std::max(image.width(), image.height()) > maxPixels)
        image = image.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<QByteArray> encodeJpeg(QImage image, double quality)
{
    if (image.isNull())
        return std::nullopt;
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: lay the picture on white rather than black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(qRound(quality * 100));
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

bool startsWith(const QByteArray &data, const char *prefix, qsizetype at = 0)
{
    // Twelve bytes reach the furthest signature, "WEBP" at offset 8. Shorter data leaves an empty
    // piece there and simply does not match.
    const QByteArray head = data.left(12);
    return head.mid(at).startsWith(prefix);
}

} // namespace

std::optional<OutgoingAttachment::Kind> kind(const QByteArray &data)
{
    using Kind = OutgoingAttachment::Kind;
    if (startsWith(data, "\xFF\xD8\xFF") || startsWith(data, "\x89PNG\r\n\x1A\n") || startsWith(data, "GIF87a")
        || startsWith(data, "GIF89a") || (startsWith(data, "RIFF") && startsWith(data, "WEBP", 8)))
        return Kind::Image;
    if (startsWith(data, "%PDF-"))
        return Kind::Pdf;
    if (data.isEmpty())
        return std::nullopt;
    // Stateless makes a character cut off at the end of the data an error instead of a state kept
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    if (decoder.hasError() || hasControlCharacters(text))
        return std::nullopt;
    return Kind::Text;
}

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Tab, line feed, form feed and carriage return are ordinary in text files; any other
        // control character marks the data as not text.
        if ((u < 32 && u != 9 && u != 10 && u != 12 && u != 13) || u == 127)
            return true;
    }
    return false;
}

QString cleaned(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const char32_t u : name.toUcs4()) {
        // Direction marks and overrides would change the order in which the name is shown.
        if ((u >= 0x2066 && u <= 0x2069) || (u >= 0x202A && u <= 0x202E) || u == 0x200E || u == 0x200F)
            continue;
        if (u < 32 || (u >= 127 && u <= 159))
            continue;
        out.append(QString::fromUcs4(&u, 1));
    }
    return out;
}

QString fileName(const QString &name, const QString &ext)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    // Cleaning comes before the split, so a tab or line break inside a name vanishes instead of
    // becoming a space: "a\tb" gives "ab".
    QString result = cleaned(SafeFiles::lastNamePiece(name));
    result = result.split(whitespace, Qt::SkipEmptyParts).join(u' ');
    if (Graphemes::count(result) >= 121) {
        result = Graphemes::left(result, 120);
        // The cut at 120 can fall right after a word and leave a space at the end.
        while (result.startsWith(u' '))
            result.remove(0, 1);
        while (result.endsWith(u' '))
            result.chop(1);
    }
    // Names such as "." and ".." mean directories, so they are replaced: ".." with ext "pdf" gives
    // "attachment.pdf".
    const bool onlyDots = std::all_of(result.cbegin(), result.cend(), [](QChar c) { return c == u'.'; });
    if (!result.isEmpty() && !onlyDots)
        return result;
    return QStringLiteral("attachment.") + ext;
}

QString photoName(const QString &name)
{
    QString base = fileName(name, QStringLiteral("jpg"));
    // The photo is always sent as JPEG, so its old extension goes: "IMG.png" becomes "IMG.jpg". A
    // dot in first place starts the name and is kept.
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot > 0)
        base = base.left(dot);
    if (base.isEmpty())
        base = QStringLiteral("photo");
    return base + QStringLiteral(".jpg");
}

std::optional<QByteArray> jpeg(const QByteArray &data, int maxPixels, double quality)
{
    return encodeJpeg(decodeUpright(data, maxPixels), quality);
}

Prepared prepare(const QByteArray &data, const QString &name)
{
    using Kind = OutgoingAttachment::Kind;
    if (data.isEmpty())
        return AttachmentError::Unreadable;
    const std::optional<Kind> found = kind(data);
    if (found == Kind::Pdf || found == Kind::Text) {
        if (data.size() > maxFileBytes)
            return AttachmentError::Size;
        const QString ext = found == Kind::Pdf ? QStringLiteral("pdf") : QStringLiteral("txt");
        return OutgoingAttachment{QUuid::createUuid(), fileName(name, ext), *found, data, std::nullopt};
    }
    // Data of no recognised kind also gets here, so a further picture format works if Qt can
    // decode it. Through prepareFile this limit is never exceeded, since readFile stops at the
    // same one with Size.
    if (data.size() > maxImageBytes)
        return AttachmentError::Type;
    // Decoded once at the sent size; the thumbnail is drawn from that.
    const QImage photo = decodeUpright(data, maxPixels);
    if (photo.isNull())
        return AttachmentError::Type;
    const std::optional<QByteArray> sent = encodeJpeg(photo, jpegQuality);
    if (!sent)
        return AttachmentError::Type;
    // The limit applies to the JPEG just written, not to the picked file, which may be larger.
    if (sent->size() > maxFileBytes)
        return AttachmentError::Size;
    QImage small = photo;
    if (std::max(small.width(), small.height()) > thumbnailPixels)
        small = small.scaled(thumbnailPixels, thumbnailPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // If the thumbnail cannot be encoded its field stays empty and the photo still goes out.
    return OutgoingAttachment{QUuid::createUuid(), photoName(name), Kind::Image, *sent,
                              encodeJpeg(small, thumbnailQuality)};
}

Read readFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so a FIFO or a device can never hold the caller; then only
    // regular files go on.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return AttachmentError::Unreadable;
    // From here on every return must go through done, or the descriptor stays open.
    const auto done = [fd](Read result) {
        ::close(fd);
        return result;
    };
    struct stat info
    {
    };
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return done(AttachmentError::Unreadable);
    if (info.st_size > maxImageBytes)
        return done(AttachmentError::Size);
    QByteArray data;
    data.reserve(qsizetype(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any bytes came; try again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return done(AttachmentError::Unreadable);
        if (got == 0)
            break;
        // The file may grow while it is read: the limit holds for what is read.
        if (data.size() + got > maxImageBytes)
            return done(AttachmentError::Size);
        data.append(chunk, qsizetype(got));
    }
    return done(std::move(data));
}

Prepared prepareFile(const QString &path)
{
    Read read = readFile(path);
    if (const auto *error = std::get_if<AttachmentError>(&read))
        return *error;
    return prepare(std::get<QByteArray>(read), QFileInfo(path).fileName());
}

std::optional<AttachmentError> validate(const QList<OutgoingAttachment> &files)
{
    if (files.size() > maxFiles)
        return AttachmentError::Count;
    if (files.isEmpty())
        return std::nullopt;
    qint64 total = 0;
    // Sizes are checked in a pass of their own, so one oversized file is reported as Size even
    // when the total is broken too. Three files of 10 MB each pass here and fail the total.
    for (const OutgoingAttachment &file : files) {
        if (file.data.size() > maxFileBytes)
            return AttachmentError::Size;
    }
    for (const OutgoingAttachment &file : files)
        total += file.data.size();
    if (total > maxTotalBytes)
        return AttachmentError::Total;
    return std::nullopt;
}

} // namespace AttachmentPrep

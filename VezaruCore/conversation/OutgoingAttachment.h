#pragma once
#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

// One file prepared to go out with a message: cleaned name, kind by content,
// the bytes that are sent (a photo already re-encoded as JPEG) and, for a
// photo, a small JPEG thumbnail kept on this side only.
struct OutgoingAttachment
{
    enum class Kind { Image, Pdf, Text };

    QUuid id;
    QString name;
    Kind kind = Kind::Text;
    QByteArray data;
    std::optional<QByteArray> thumbnail;

    // "image", "pdf", "text"; any other text gives no kind.
    static QString rawKind(Kind kind);
    static std::optional<Kind> kindFromRaw(QStringView raw);

    bool operator==(const OutgoingAttachment &) const = default;
};

/*
 * Turns an attachment's kind into a word and back; the same three words serve both ways.
 */
#include "conversation/OutgoingAttachment.h"

QString OutgoingAttachment::rawKind(Kind kind)
{
    switch (kind) {
    case Kind::Image:
        return QStringLiteral("image");
    case Kind::Pdf:
        return QStringLiteral("pdf");
    case Kind::Text:
        return QStringLiteral("text");
    }
    return {};
}

std::optional<OutgoingAttachment::Kind> OutgoingAttachment::kindFromRaw(QStringView raw)
{
    // Matching is exact, case included: "PDF" gives no kind.
    if (raw == u"image")
        return Kind::Image;
    if (raw == u"pdf")
        return Kind::Pdf;
    if (raw == u"text")
        return Kind::Text;
    return std::nullopt;
}

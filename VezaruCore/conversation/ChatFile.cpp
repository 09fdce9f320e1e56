/*
 * Translates a service word or an attachment's kind into the kinds the chat shows.
 */
#include "conversation/ChatFile.h"

ChatFile::Kind ChatFile::kindOf(QStringView raw)
{
    if (raw == u"image")
        return Kind::Image;
    if (raw == u"pdf")
        return Kind::Pdf;
    return Kind::Other;
}

ChatFile::Kind ChatFile::kindOf(OutgoingAttachment::Kind kind)
{
    switch (kind) {
    case OutgoingAttachment::Kind::Image:
        return Kind::Image;
    case OutgoingAttachment::Kind::Pdf:
        return Kind::Pdf;
    // Text has no mark of its own, so it shares Other with unknown words.
    case OutgoingAttachment::Kind::Text:
        return Kind::Other;
    }
    return Kind::Other;
}

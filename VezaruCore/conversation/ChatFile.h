#pragma once
#include "conversation/OutgoingAttachment.h"

#include <QObject>
#include <QString>

// The kinds of file the chat marks apart: the composer's chips, the files of
// sent rows and the cards of reply files.
class ChatFile : public QObject
{
    Q_OBJECT
    // Views always write the kind (ChatFile.Kind.Image), so no value name can
    // clash with another type's.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class Kind { Image, Pdf, Other };
    Q_ENUM(Kind)

    // The service's word for a file's kind: "image" or "pdf"; any other word is Other.
    static Kind kindOf(QStringView raw);
    static Kind kindOf(OutgoingAttachment::Kind kind);
};

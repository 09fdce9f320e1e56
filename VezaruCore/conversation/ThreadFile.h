#pragma once
#include "conversation/ChatFile.h"
#include "conversation/OutgoingAttachment.h"
#include "conversation/ThreadAttachment.h"

#include <QString>

// One file as a chat row shows it, in a row of the conversation or with a
// message on its way. The key names it within its row (see ThreadAttachment::listID).
struct ThreadFile
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(ChatFile::Kind kind MEMBER kind)

public:
    QString key;
    QString name;
    ChatFile::Kind kind = ChatFile::Kind::Other;

    static ThreadFile of(const ThreadAttachment &file, qsizetype position);
    static ThreadFile of(const OutgoingAttachment &file);
    bool operator==(const ThreadFile &) const = default;
};

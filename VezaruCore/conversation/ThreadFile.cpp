/*
 * Turns received and outgoing attachments into the one shape a chat row shows, with a string key
 * for each.
 */
#include "conversation/ThreadFile.h"

#include <QUuid>

ThreadFile ThreadFile::of(const ThreadAttachment &file, qsizetype position)
{
    return {file.listID(position), file.name, ChatFile::kindOf(file.kind)};
}

ThreadFile ThreadFile::of(const OutgoingAttachment &file)
{
    return {file.id.toString(QUuid::WithoutBraces), file.name, ChatFile::kindOf(file.kind)};
}

/*
 * Received attachments enter the program here, from plain values or from either JSON form. Both
 * ways end in make(), so the id and size rules are kept in one place.
 */
#include "conversation/ThreadAttachment.h"

#include "net/FileID.h"

#include <algorithm>

ThreadAttachment ThreadAttachment::make(const QString &name, const QString &kind, const QString &id, qint64 size)
{
    return ThreadAttachment{name, kind, isFileID(id) ? id : QString(), std::max<qint64>(size, 0)};
}

QString ThreadAttachment::listID(qsizetype position) const
{
    if (!id.isEmpty())
        return id;
    // The position keeps apart two files of the same name without ids: "a.txt" at 0 and at 1
    // become "n0|a.txt" and "n1|a.txt".
    return u'n' + QString::number(position) + u'|' + name;
}

template <typename J> Decoded<ThreadAttachment> ThreadAttachment::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // A size that cannot be read counts as 0 bytes instead of failing the attachment.
    return make(in->lenientString(K::name, QStringLiteral("a file")),
                in->lenientString(K::kind, QStringLiteral("file")), in->lenientString(K::id),
                in->lenientInt(K::size).value_or(0));
}

Decoded<ThreadAttachment> ThreadAttachment::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ThreadAttachment> ThreadAttachment::decode(const JSONView &json)
{
    return read(json);
}

size_t qHash(const ThreadAttachment &a, size_t seed)
{
    return qHashMulti(seed, a.name, a.kind, a.id, a.size);
}

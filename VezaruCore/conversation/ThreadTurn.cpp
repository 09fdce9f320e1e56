/*
 * Decodes the running turn and words the note about messages queued behind it. A turn that is not
 * running is a decode failure, so a ThreadTurn read from JSON stands for work in progress.
 */
#include "conversation/ThreadTurn.h"

#include <algorithm>

std::optional<QString> ThreadTurn::queuedNote() const
{
    // Zero queued messages give no note at all, not "0 messages".
    if (queued < 1)
        return std::nullopt;
    if (queued == 1)
        return QStringLiteral("1 message waiting until this one is done");
    return QString::number(queued) + QStringLiteral(" messages waiting until this one is done");
}

template <typename J> Decoded<ThreadTurn> ThreadTurn::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    if (!in->flag(K::running))
        return DecodeFailure{QStringLiteral("running: not running")};
    // A missing count becomes 0 and a negative one is raised to 0.
    return ThreadTurn{in->lenientString(K::started), std::max<qint64>(in->lenientInt(K::queued).value_or(0), 0)};
}

Decoded<ThreadTurn> ThreadTurn::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ThreadTurn> ThreadTurn::decode(const JSONView &json)
{
    return read(json);
}

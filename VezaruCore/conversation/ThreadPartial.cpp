/*
 * Reads a reply in progress from either JSON form through one template, where only the text is
 * required.
 */
#include "conversation/ThreadPartial.h"

template <typename J> Decoded<ThreadPartial> ThreadPartial::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // Tests for presence, not content: ThreadPayload::read drops a blank partial afterwards.
    const auto text = in->string(K::text);
    if (!text)
        return Lenient<K>::missing(K::text);
    return ThreadPartial{*text, in->lenientString(K::started), in->flag(K::tool)};
}

Decoded<ThreadPartial> ThreadPartial::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ThreadPartial> ThreadPartial::decode(const JSONView &json)
{
    return read(json);
}

#include "conversation/ThreadPartial.h"

Decoded<ThreadPartial> ThreadPartial::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    const auto text = in->string(K::text);
    if (!text)
        return Lenient<K>::missing(K::text);
    return ThreadPartial{*text, in->lenientString(K::started), in->flag(K::tool)};
}

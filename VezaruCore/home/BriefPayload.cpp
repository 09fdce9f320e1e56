/*
 * Decodes the brief's flag and optional latest day, failing when the JSON cannot be opened.
 */
#include "home/BriefPayload.h"

Decoded<BriefPayload> BriefPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return BriefPayload{in->flag(K::absent), in->record<BriefDay>(K::latest)};
}

/*
 * Decodes a whole conversation answer, leaving rows, partial reply and turn to their own types,
 * and sets the pace of polling.
 */
#include "conversation/ThreadPayload.h"

double ThreadPayload::pollDelay(bool running, bool partial, bool waiting)
{
    // Any one sign of activity is enough for the short delay.
    return running || partial || waiting ? 1.2 : 3.0;
}

template <typename J> Decoded<ThreadPayload> ThreadPayload::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    ThreadPayload out;
    out.absent = in->flag(K::absent);
    out.items = in->template list<ThreadRow>(K::items);
    out.truncated = in->flag(K::truncated);
    out.total = in->lenientInt(K::total);
    out.attach = in->flag(K::attach);
    out.partial = in->template record<ThreadPartial>(K::partial);
    // Whitespace alone counts as blank, so a partial that is present has something to show.
    if (out.partial && out.partial->text.trimmed().isEmpty())
        out.partial.reset();
    // ThreadTurn::read refuses a turn that is not running.
    out.turn = in->template record<ThreadTurn>(K::turn);
    return out;
}

Decoded<ThreadPayload> ThreadPayload::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ThreadPayload> ThreadPayload::decode(const JSONView &json)
{
    return read(json);
}

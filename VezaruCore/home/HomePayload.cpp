/*
 * Builds the home page's data from raw bytes in two stages: fromJson parses them, then decode
 * reads the object field by field. Nested records fall back to their defaults when they yield no
 * value, so one bad section doesn't cost the whole page. A failure comes back only when the bytes
 * don't parse or the top value can't be opened.
 */
#include "home/HomePayload.h"

Decoded<HomeOwner> HomeOwner::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return HomeOwner{in->lenientString(K::first), in->lenientString(K::cos)};
}

Decoded<HomeCounts> HomeCounts::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // Counts with no readable number become 0, but max becomes 12, the same default the struct
    // declares. Keep the two in step, since an absent record uses the struct's default instead.
    return HomeCounts{in->lenientInt(K::active).value_or(0), in->lenientInt(K::done).value_or(0),
                      in->lenientInt(K::paused).value_or(0), in->lenientInt(K::max).value_or(12)};
}

Decoded<HomeViewer> HomeViewer::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return HomeViewer{in->flag(K::facesOn, true)};
}

const HomeGoal *HomePayload::goal(const QString &id) const
{
    // The pointer leads into the goals list itself, so it holds only while this payload lives and
    // that list isn't changed.
    for (const HomeGoal &g : goals)
        if (g.id == id)
            return &g;
    return nullptr;
}

Decoded<HomePayload> HomePayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    HomePayload out;
    out.today = in->lenientString(K::today);
    out.tz = in->lenientString(K::tz);
    out.owner = in->record<HomeOwner>(K::owner).value_or(HomeOwner());
    out.chief = in->record<HomeChief>(K::chief).value_or(HomeChief());
    out.goals = in->list<HomeGoal>(K::goals);
    out.closed = in->list<ClosedGoal>(K::closed);
    out.counts = in->record<HomeCounts>(K::counts).value_or(HomeCounts());
    out.viewer = in->record<HomeViewer>(K::viewer).value_or(HomeViewer());
    return out;
}

Decoded<HomePayload> HomePayload::fromJson(const QByteArray &bytes)
{
    const auto json = JSONValue::fromPayload(bytes);
    if (!json)
        return json.failure();
    return decode(*json);
}

/*
 * Turns the home page's JSON into a CrewPayload. fromJson parses the bytes and hands the value to
 * decode, which reads the keys one by one through a Lenient reader and fills in defaults for
 * nested records that give no value. A failure in parsing or opening goes back to the caller.
 */
#include "home/CrewPayload.h"

Decoded<CrewOwner> CrewOwner::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return CrewOwner{in->lenientString(K::first), in->lenientString(K::cos)};
}

Decoded<CrewCounts> CrewCounts::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // An unreadable max becomes 12 and not 0, matching the struct's own default.
    return CrewCounts{in->lenientInt(K::active).value_or(0), in->lenientInt(K::done).value_or(0),
                      in->lenientInt(K::paused).value_or(0), in->lenientInt(K::max).value_or(12)};
}

Decoded<CrewViewer> CrewViewer::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return CrewViewer{in->flag(K::facesOn, true)};
}

const CrewGoal *CrewPayload::goal(const QString &id) const
{
    // The pointer aims into goals, so it holds only until that list changes or the payload goes
    // away. With duplicate ids the first one wins, and closed goals are not searched.
    for (const CrewGoal &g : goals)
        if (g.id == id)
            return &g;
    return nullptr;
}

Decoded<CrewPayload> CrewPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    CrewPayload out;
    out.today = in->lenientString(K::today);
    out.tz = in->lenientString(K::tz);
    out.owner = in->record<CrewOwner>(K::owner).value_or(CrewOwner());
    out.chief = in->record<CrewChief>(K::chief).value_or(CrewChief());
    out.goals = in->list<CrewGoal>(K::goals);
    out.closed = in->list<ClosedGoal>(K::closed);
    out.counts = in->record<CrewCounts>(K::counts).value_or(CrewCounts());
    out.viewer = in->record<CrewViewer>(K::viewer).value_or(CrewViewer());
    return out;
}

Decoded<CrewPayload> CrewPayload::fromJson(const QByteArray &bytes)
{
    const auto json = JSONValue::fromPayload(bytes);
    if (!json)
        return json.failure();
    return decode(*json);
}

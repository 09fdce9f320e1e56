/*
 * Both decode overloads run the same template, so a payload reads alike from either JSON form.
 */
#include "goals/GoalsPayload.h"

template <typename J> Decoded<GoalsPayload> GoalsPayload::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    return GoalsPayload{in->flag(K::absent), in->template list<Plan>(K::goals)};
}

Decoded<GoalsPayload> GoalsPayload::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<GoalsPayload> GoalsPayload::decode(const JSONView &json)
{
    return read(json);
}

// The result points into `goals`, so it is valid only while that list stays unchanged.
const Plan *GoalsPayload::plan(const QString &id) const
{
    for (const Plan &goal : goals)
        if (goal.id == id)
            return &goal;
    return nullptr;
}

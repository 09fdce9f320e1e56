/*
 * Decodes a goal and its steps from JSON and hashes the result.
 */
#include "goals/Plan.h"

// One body serves both JSON types, instantiated by the two decode() overloads below.
template <typename J> Decoded<Plan> Plan::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    const auto id = in->string(K::id);
    if (!id)
        return Lenient<K>::missing(K::id);
    Plan out;
    out.id = *id;
    // From here a missing field falls back instead of failing: rev to 0, goal to a default Goal.
    out.rev = in->lenientInt(K::rev).value_or(0);
    out.goal = in->template record<Goal>(K::goal).value_or(Goal{});
    out.tasks = in->template list<GoalTask>(K::tasks);
    out.progress = in->template record<GoalProgress>(K::progress);
    return out;
}

Decoded<Plan> Plan::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<Plan> Plan::decode(const JSONView &json)
{
    return read(json);
}

size_t qHash(const Plan &p, size_t seed)
{
    // Covers the fields that operator== compares, so equal plans hash alike.
    return qHashMulti(seed, p.id, p.rev, p.goal, qHashRange(p.tasks.cbegin(), p.tasks.cend(), seed),
                      qHashOptional(p.progress, seed));
}

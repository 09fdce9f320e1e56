/*
 * Reads and hashes the small records nested in a goal. Each decoder fails only when the JSON does
 * not open as a record; single fields that are missing take defaults. HomeGoal then decides what a
 * failed record becomes: a default value for weeks and milestone, none for the outcome.
 */
#include "goals/HomeGoalParts.h"

Decoded<GoalOutcomeView::Suggestion> GoalOutcomeView::Suggestion::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The values are matched by position and are all strings, so their order must follow the
    // declaration; a swap would still compile.
    return Suggestion{in->lenientString(K::state), in->lenientString(K::at), in->lenientString(K::why)};
}

Decoded<GoalOutcomeView> GoalOutcomeView::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The optional is made in place, not assigned: GCC 12 takes an assigned empty one for read.
    GoalOutcomeView out{.suggested = in->record<Suggestion>(K::suggested)};
    out.text = in->lenientString(K::text);
    out.kind = in->lenientString(K::kind);
    // The same default as the member's own, so an outcome sent without a state equals a
    // default-built one in this field.
    out.state = in->lenientString(K::state, QStringLiteral("open"));
    out.decidedAt = in->lenientString(K::decidedAt);
    return out;
}

Decoded<GoalWeeks> GoalWeeks::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // `run` and `best` are both integers matched by position, so keep this order in step with the
    // struct.
    return GoalWeeks{in->lenientInt(K::run).value_or(0), in->lenientInt(K::best).value_or(0), in->flag(K::record)};
}

Decoded<GoalMilestone> GoalMilestone::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return GoalMilestone{in->lenientString(K::halfwaySince), in->flag(K::lastStep)};
}

size_t qHash(const GoalOutcomeView::Suggestion &s, size_t seed)
{
    return qHashMulti(seed, s.state, s.at, s.why);
}

size_t qHash(const GoalOutcomeView &o, size_t seed)
{
    // The hash of the plain fields becomes the seed for the optional suggestion, so both parts
    // count.
    return qHashOptional(o.suggested, qHashMulti(seed, o.text, o.kind, o.state, o.decidedAt));
}

size_t qHash(const GoalWeeks &w, size_t seed)
{
    return qHashMulti(seed, w.run, w.best, w.record);
}

size_t qHash(const GoalMilestone &m, size_t seed)
{
    return qHashMulti(seed, m.halfwaySince, m.lastStep);
}

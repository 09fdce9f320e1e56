/*
 * Decodes the open and closed goals of the home page and hashes them. Once the JSON opens, only a
 * missing id makes a goal fail; other fields fall back to a default, so one bad part does not lose
 * the goal. Nested parts are read by their own types' decoders.
 */
#include "goals/HomeGoal.h"

Decoded<HomeGoal> HomeGoal::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    HomeGoal out;
    out.id = in->lenientString(K::id);
    if (out.id.isEmpty())
        return DecodeFailure{QStringLiteral("id: goal without an id")};
    out.rev = in->lenientInt(K::rev).value_or(0);
    out.title = in->lenientString(K::title);
    if (out.title.isEmpty())
        out.title = out.id;
    out.dueDate = in->lenientString(K::dueDate);
    out.created = in->lenientString(K::created);
    out.kind = in->lenientString(K::kind);
    if (out.kind.isEmpty())
        out.kind = QStringLiteral("general");
    out.helper = in->record<HelperIdentity>(K::helper).value_or(HelperIdentity::fallback());
    out.status = in->record<GoalStatus>(K::status).value_or(GoalStatus::onTrack());
    out.progress = in->record<GoalProgress>(K::progress).value_or(GoalProgress());
    out.weeks = in->record<GoalWeeks>(K::weeks).value_or(GoalWeeks());
    out.milestone = in->record<GoalMilestone>(K::milestone).value_or(GoalMilestone());
    out.top = in->record<GoalTop>(K::top).value_or(GoalTop::none());
    out.coming = in->strings(K::coming);
    out.lastMoved = in->lenientString(K::lastMoved);
    // These two stay optional, so a goal without an outcome or guard remains distinct from one
    // with default values.
    out.outcome = in->record<GoalOutcomeView>(K::outcome);
    out.guardInfo = in->record<GoalGuardView>(K::guard);
    return out;
}

// Each step's result seeds the next, and the two optionals come last. Every field operator==
// compares is included; a new field belongs in one of these calls, or goals differing only there
// will collide.
size_t qHash(const HomeGoal &g, size_t seed)
{
    seed = qHashMulti(seed, g.id, g.rev, g.title, g.dueDate, g.created, g.kind, g.helper, g.status, g.progress);
    seed = qHashMulti(seed, g.weeks, g.milestone, g.top, g.coming, g.lastMoved);
    return qHashOptional(g.guardInfo, qHashOptional(g.outcome, seed));
}

Decoded<ClosedGoal> ClosedGoal::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    ClosedGoal out;
    out.id = in->lenientString(K::id);
    if (out.id.isEmpty())
        return DecodeFailure{QStringLiteral("id: closed goal without an id")};
    out.title = in->lenientString(K::title);
    out.why = in->lenientString(K::why);
    out.at = in->lenientString(K::at);
    out.engraving = in->lenientString(K::engraving);
    // A count that cannot be read shows as 0, the same as a real zero.
    out.steps = in->lenientInt(K::steps).value_or(0);
    out.days = in->lenientInt(K::days).value_or(0);
    out.helper = in->record<HelperIdentity>(K::helper).value_or(HelperIdentity::fallback());
    return out;
}

size_t qHash(const ClosedGoal &g, size_t seed)
{
    return qHashMulti(seed, g.id, g.title, g.why, g.at, g.engraving, g.steps, g.days, g.helper);
}

/*
 * Decodes a goal's progress and recomputes it when the plan's counts change. The decode overloads
 * for the two JSON types share one read template each, so both follow the same defaults. Missing
 * numbers become 0, and segments, fraction and steps fall back to values derived from done and
 * total. adjusted keeps the plan's own counts in steps apart from the shown total, which has one
 * more segment while the answer is open.
 */
#include "goals/GoalProgress.h"

#include <algorithm>
#include <limits>

namespace {

// Guards against dividing by zero: a total below 1 gives 0. 3 of 4 gives 0.75, and 5 of 4 gives
// 1.25, since nothing is limited here.
double ratio(qint64 done, qint64 total)
{
    return total >= 1 ? double(done) / double(total) : 0.0;
}

} // namespace

// Defined in this source file and instantiated by the two decode overloads below, which are the
// way in for other code.
template <typename J> Decoded<GoalProgress::Steps> GoalProgress::Steps::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    return Steps{in->lenientInt(K::done).value_or(0), in->lenientInt(K::total).value_or(0)};
}

Decoded<GoalProgress::Steps> GoalProgress::Steps::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<GoalProgress::Steps> GoalProgress::Steps::decode(const JSONView &json)
{
    return read(json);
}

template <typename J> Decoded<GoalProgress::Money> GoalProgress::Money::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // The currency needs its fallback here because the field's own default does not apply when a
    // value is passed.
    return Money{in->lenientInt(K::logged).value_or(0), in->lenientInt(K::target).value_or(0),
                 in->lenientString(K::currency, QStringLiteral("USD"))};
}

Decoded<GoalProgress::Money> GoalProgress::Money::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<GoalProgress::Money> GoalProgress::Money::decode(const JSONView &json)
{
    return read(json);
}

template <typename J> Decoded<GoalProgress::Grew> GoalProgress::Grew::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    return Grew{in->lenientInt(K::by).value_or(0), in->lenientString(K::at)};
}

Decoded<GoalProgress::Grew> GoalProgress::Grew::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<GoalProgress::Grew> GoalProgress::Grew::decode(const JSONView &json)
{
    return read(json);
}

// measure and state keep their defaults, "steps" and "none".
GoalProgress GoalProgress::fromCounts(qint64 done, qint64 total)
{
    GoalProgress out;
    out.done = done;
    out.total = total;
    out.segments = total;
    out.fraction = ratio(done, total);
    out.steps = Steps{done, total};
    return out;
}

GoalProgress GoalProgress::make(const QString &measure, const QString &state, qint64 total, qint64 done,
                                double fraction, Steps steps, std::optional<Money> money, std::optional<Grew> grew)
{
    // The values follow the declaration order of the fields, not that of the parameters: done
    // comes before total, and the second `total` fills segments. Both are integers, so a mix-up
    // would compile.
    return GoalProgress{done, total, measure, state, total, fraction, steps, std::move(money), std::move(grew)};
}

GoalProgress GoalProgress::adjusted(qint64 done, qint64 total) const
{
    // Money goals and goals already met or missed keep their progress, whatever the plan's counts
    // are now.
    if (measure != u"steps" || (state != u"none" && state != u"open"))
        return *this;
    // The limit test keeps total + 1 from overflowing. For an open goal, 3 done of 5 becomes 3 of
    // 6 with a fraction of 0.5, while steps stays 3 of 5.
    const qint64 extra = state == u"open" && total < std::numeric_limits<qint64>::max() ? 1 : 0;
    const qint64 shown = total + extra;
    GoalProgress out = *this;
    out.done = done;
    out.total = shown;
    out.segments = shown;
    out.fraction = ratio(done, shown);
    out.steps = Steps{done, total};
    return out;
}

std::pair<qint64, qint64> GoalProgress::stepCounts() const
{
    // For money goals the outer done and segments do not describe the plan's steps, so the nested
    // counts are used.
    if (measure == u"money")
        return {steps.done, steps.total};
    return {done, segments};
}

template <typename J> Decoded<GoalProgress> GoalProgress::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    GoalProgress out;
    out.done = in->lenientInt(K::done).value_or(0);
    out.total = in->lenientInt(K::total).value_or(0);
    // Any other measure, or none, leaves the default "steps".
    if (in->lenientString(K::measure) == u"money")
        out.measure = QStringLiteral("money");
    const QString state = in->lenientString(K::state);
    // An unknown state is ignored and stays "none", so later code meets just the four known
    // values.
    if (state == u"open" || state == u"met" || state == u"missed")
        out.state = state;
    // Read after total, which it falls back to.
    out.segments = in->lenientInt(K::segments).value_or(out.total);
    const auto fraction = in->member(K::fraction);
    // A given number is held within 0 to 1, so 1.4 becomes 1. A fraction that is missing or not a
    // number is derived from the counts.
    if (const auto given = fraction ? fraction->numberValue() : std::nullopt)
        out.fraction = std::clamp(*given, 0.0, 1.0);
    else
        out.fraction = ratio(out.done, out.total); // not limited: done above total shows
    // Without a usable record the outer counts stand in, so done and total must be read first.
    out.steps = in->template record<Steps>(K::steps).value_or(Steps{out.done, out.total});
    out.money = in->template record<Money>(K::money);
    out.grew = in->template record<Grew>(K::grew);
    return out;
}

Decoded<GoalProgress> GoalProgress::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<GoalProgress> GoalProgress::decode(const JSONView &json)
{
    return read(json);
}

size_t qHash(const GoalProgress::Steps &s, size_t seed)
{
    return qHashMulti(seed, s.done, s.total);
}

size_t qHash(const GoalProgress::Money &m, size_t seed)
{
    return qHashMulti(seed, m.logged, m.target, m.currency);
}

size_t qHash(const GoalProgress::Grew &g, size_t seed)
{
    return qHashMulti(seed, g.by, g.at);
}

size_t qHash(const GoalProgress &p, size_t seed)
{
    // 0.0 and -0.0 compare equal, so both are hashed as 0.0 to keep equal progresses on one hash.
    return qHashMulti(seed, p.done, p.total, p.measure, p.state, p.segments, p.fraction == 0 ? 0.0 : p.fraction,
                      p.steps, qHashOptional(p.money, seed), qHashOptional(p.grew, seed));
}

/*
 * Turns the guard part of a goal's payload into plain values and hashes them.
 * GoalGuardView::decode opens the object and hands the budget, hand-offs, events and steps to the
 * decoders of their own types; once the object is open, the budget alone can make the decode fail.
 * Every decoder returns the failure from opening its JSON before it reads a field. The qHash
 * functions mix the same fields that the defaulted operator== compares, so equal values hash
 * alike.
 */
#include "goals/GoalGuardView.h"

#include <algorithm>
#include <cmath>

namespace {
// Ceiling as a 64-bit integer, held at the type's bounds (NaN counts as 0).
qint64 ceilingOf(double value)
{
    return JsonKeys::truncate(std::ceil(value));
}
} // namespace

qint64 GuardBudget::maxChoice() const
{
    // A cap of 10 with 3.2 spent gives max(5, 20, 9) = 20; a cap of 10 with 22.2 spent gives 28.
    // The literal is cast because std::max over a list needs one common type.
    return std::max({qint64(5), ceilingOf(2 * cap), ceilingOf(spent + 5)});
}

Decoded<GuardBudget> GuardBudget::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    GuardBudget out;
    out.cap = in->number(K::cap);
    out.spent = in->number(K::spent);
    out.paused = in->flag(K::paused);
    out.resumes = in->lenientString(K::resumes);
    out.owner = in->flag(K::owner);
    return out;
}

Decoded<GuardHandoff> GuardHandoff::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    GuardHandoff out;
    out.hid = in->lenientString(K::hid);
    out.step = in->lenientString(K::step);
    out.title = in->lenientString(K::title);
    out.to = in->lenientString(K::to);
    out.toTitle = in->lenientString(K::toTitle);
    out.why = in->lenientString(K::why);
    out.canApprove = in->flag(K::canApprove);
    out.blocked = in->lenientString(K::blocked);
    return out;
}

Decoded<GuardEvent> GuardEvent::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The values follow the declaration order of the fields. They are all strings, so a swapped
    // pair would still compile.
    return GuardEvent{in->lenientString(K::ts), in->lenientString(K::event), in->lenientString(K::text)};
}

Decoded<GuardStep> GuardStep::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return GuardStep{in->lenientString(K::id), in->lenientString(K::title), in->strings(K::waitsOn)};
}

Decoded<GoalGuardView> GoalGuardView::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    auto budget = in->required<GuardBudget>(K::budget);
    // The prefix tells a reader of the error which part of the payload failed.
    if (!budget)
        return DecodeFailure{QStringLiteral("guard: ") + budget.error()};
    GoalGuardView out;
    out.budget = std::move(*budget);
    out.handoffs = in->list<GuardHandoff>(K::handoffs);
    out.events = in->list<GuardEvent>(K::events);
    // The test is for empty text, so an event whose text is just blanks stays.
    out.events.removeIf([](const GuardEvent &event) { return event.text.isEmpty(); });
    out.ready = in->list<GuardStep>(K::ready);
    out.blocked = in->list<GuardStep>(K::blocked);
    return out;
}

size_t qHash(const GuardBudget &b, size_t seed)
{
    return qHashMulti(seed, b.cap, b.spent, b.paused, b.resumes, b.owner);
}

size_t qHash(const GuardHandoff &h, size_t seed)
{
    return qHashMulti(seed, h.hid, h.step, h.title, h.to, h.toTitle, h.why, h.canApprove, h.blocked);
}

size_t qHash(const GuardEvent &e, size_t seed)
{
    return qHashMulti(seed, e.ts, e.event, e.text);
}

size_t qHash(const GuardStep &s, size_t seed)
{
    return qHashMulti(seed, s.id, s.title, s.waitsOn);
}

size_t qHash(const GoalGuardView &g, size_t seed)
{
    return qHashMulti(seed, g.budget, g.handoffs, g.events, g.ready, g.blocked);
}

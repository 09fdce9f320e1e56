/*
 * Reads a plan step from either JSON form through one shared template, so both decode overloads
 * follow the same rules. Only a missing id makes an opened record fail.
 */
#include "goals/GoalTask.h"

template <typename J> Decoded<GoalTask> GoalTask::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    const auto id = in->string(K::id);
    if (!id)
        return Lenient<K>::missing(K::id);
    GoalTask out;
    out.id = *id;
    out.title = in->lenientString(K::title);
    out.day = in->lenientString(K::day);
    out.weekId = in->lenientString(K::weekId);
    // A step without a status counts as open, because isOpen compares with this word.
    out.status = in->lenientString(K::status, QStringLiteral("open"));
    out.doneAt = in->lenientString(K::doneAt);
    out.estimate = in->lenientInt(K::estimate);
    out.assignee = in->template record<Assignee>(K::assignee);
    out.notes = in->lenientString(K::notes);
    out.waitingSince = in->lenientString(K::waitingSince);
    return out;
}

Decoded<GoalTask> GoalTask::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<GoalTask> GoalTask::decode(const JSONView &json)
{
    return read(json);
}

size_t qHash(const GoalTask &t, size_t seed)
{
    // Covers the same fields as operator==; a field added to the struct belongs here and in read.
    return qHashMulti(seed, t.id, t.title, t.day, t.weekId, t.status, t.doneAt, qHashOptional(t.estimate, seed),
                      qHashOptional(t.assignee, seed), t.notes, t.waitingSince);
}

/*
 * Decodes a plan's goal leniently from either JSON form and answers questions about its state.
 * Both decode() overloads share the read() template, whose body is here, so other files go through
 * decode().
 */
#include "goals/Goal.h"

QString Goal::displayName() const
{
    return shortName.isEmpty() ? title : shortName;
}

bool Goal::isDone() const
{
    // All three parts are needed: an archived goal without a closing record is neither done nor
    // paused, and an active one with such a record is not done.
    return state == u"archived" && closed && closed->why == u"done";
}

bool Goal::isPaused() const
{
    return state == u"archived" && closed && closed->why == u"paused";
}

template <typename J> Decoded<Goal> Goal::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // The optional is made in place, not assigned: GCC 12 takes an assigned empty one for read.
    Goal out{.closed = in->template record<GoalClosed>(K::closed)};
    out.title = in->lenientString(K::title);
    out.shortName = in->lenientString(K::shortName);
    out.dueDate = in->lenientString(K::dueDate);
    out.note = in->lenientString(K::note);
    out.state = in->lenientString(K::state, QStringLiteral("active"));
    out.kind = in->lenientString(K::kind);
    return out;
}

Decoded<Goal> Goal::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<Goal> Goal::decode(const JSONView &json)
{
    return read(json);
}

size_t qHash(const Goal &g, size_t seed)
{
    // Covers the same fields as the defaulted equality; a new field belongs here too.
    return qHashMulti(seed, g.title, g.shortName, g.dueDate, g.note, g.state, g.kind, qHashOptional(g.closed, seed));
}

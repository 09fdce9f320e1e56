/*
 * Reads a name and an email from JSON and hashes the pair.
 */
#include "groups/Assignee.h"

Decoded<Assignee> Assignee::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    // Only JSON that cannot be opened fails; neither field is required here.
    if (!in)
        return in.failure();
    return Assignee{in->lenientString(K::name), in->lenientString(K::email)};
}

size_t qHash(const Assignee &a, size_t seed)
{
    return qHashMulti(seed, a.name, a.email);
}

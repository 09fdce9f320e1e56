/*
 * Reads a goal's closing record leniently and hashes the fields that its equality compares.
 */
#include "goals/GoalClosed.h"

Decoded<GoalClosed> GoalClosed::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The values are matched by position, so their order must follow the field declarations.
    return GoalClosed{in->lenientString(K::why), in->lenientString(K::at), in->lenientString(K::until),
                      in->lenientString(K::engraving)};
}

size_t qHash(const GoalClosed &c, size_t seed)
{
    return qHashMulti(seed, c.why, c.at, c.until, c.engraving);
}

#include "goals/GoalsPayload.h"

Decoded<GoalsPayload> GoalsPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return GoalsPayload{in->flag(K::absent), in->list<Plan>(K::goals)};
}

/*
 * Turns either JSON form into a payload through one shared template, so both decode overloads read
 * the fields alike.
 */
#include "decisions/ApprovalsPayload.h"

#include <algorithm>

ApprovalsPayload ApprovalsPayload::make(bool absent, QList<Approval> items, std::optional<qint64> count)
{
    // The fallback is computed even when a count is given, and it must run before items is moved
    // from. Three items, one failed, and no count give 2.
    const qint64 n = count.value_or(unfailedCount(items));
    return ApprovalsPayload{absent, std::move(items), n};
}

const Approval *ApprovalsPayload::item(const QString &id) const
{
    // The pointer leads into items, so it lasts only until that list changes.
    for (const Approval &draft : items)
        if (draft.id == id)
            return &draft;
    return nullptr;
}

qint64 ApprovalsPayload::unfailedCount(const QList<Approval> &items)
{
    return std::count_if(items.cbegin(), items.cend(), [](const Approval &a) { return !a.isFailed(); });
}

template <typename J> Decoded<ApprovalsPayload> ApprovalsPayload::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    return make(in->flag(K::absent), in->template list<Approval>(K::items), in->lenientInt(K::count));
}

Decoded<ApprovalsPayload> ApprovalsPayload::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ApprovalsPayload> ApprovalsPayload::decode(const JSONView &json)
{
    return read(json);
}

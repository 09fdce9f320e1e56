/*
 * Reads one signed-in device from JSON, where only the id is required, and hashes devices in step
 * with their equality.
 */
#include "devices/DeviceInfo.h"

Decoded<DeviceInfo> DeviceInfo::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    const auto id = in->string(K::id);
    if (!id)
        return Lenient<K>::missing(K::id);
    // Values follow the order in which the members are declared. Swapping created and lastSeen
    // would still compile, since both are numbers.
    return DeviceInfo{*id,
                      in->lenientString(K::name, QStringLiteral("Device")),
                      in->lenientString(K::platform, QStringLiteral("other")),
                      in->number(K::created),
                      in->number(K::lastSeen),
                      in->flag(K::push),
                      in->flag(K::current)};
}

size_t qHash(const DeviceInfo &d, size_t seed)
{
    // Zero of either sign hashes alike, as the two compare equal.
    return qHashMulti(seed, d.id, d.name, d.platform, d.created == 0 ? 0.0 : d.created,
                      d.lastSeen == 0 ? 0.0 : d.lastSeen, d.push, d.current);
}

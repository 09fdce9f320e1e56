/*
 * Decodes the list of signed-in devices; opening the JSON decides success or failure.
 */
#include "devices/DevicesPayload.h"

Decoded<DevicesPayload> DevicesPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return DevicesPayload{in->list<DeviceInfo>(K::devices)};
}

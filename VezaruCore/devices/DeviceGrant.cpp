/*
 * Decodes the reply that grants a device its session, failing on the token or device and leaving
 * the other texts to lenient reads.
 */
#include "devices/DeviceGrant.h"

Decoded<DeviceGrant> DeviceGrant::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    const auto token = in->string(K::token);
    if (!token)
        return Lenient<K>::missing(K::token);
    auto device = in->required<DeviceInfo>(K::device);
    // The prefix tells a fault inside the nested device from one in the grant itself.
    if (!device)
        return DecodeFailure{QStringLiteral("device: ") + device.error()};
    return DeviceGrant{*token,
                       std::move(*device),
                       in->lenientString(K::client),
                       in->lenientString(K::cosName),
                       in->lenientString(K::name),
                       in->lenientString(K::tz)};
}

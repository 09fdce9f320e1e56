#pragma once
#include "devices/DeviceInfo.h"

// The "devices" dash resource. It has no absent mark.
struct DevicesPayload
{
    VEZARU_JSON_KEYS(devices)
    QList<DeviceInfo> devices;

    static Decoded<DevicesPayload> decode(const JSONValue &json);
    bool operator==(const DevicesPayload &) const = default;
};

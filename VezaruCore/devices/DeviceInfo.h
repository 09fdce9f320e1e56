#pragma once
#include "base/Lenient.h"

// One device signed in to the person's account.
struct DeviceInfo
{
    VEZARU_JSON_KEYS(id, name, platform, created, lastSeen, push, current)
    QString id;
    QString name = QStringLiteral("Device");
    QString platform = QStringLiteral("other"); // "macos", "watchos", ...
    double created = 0;
    double lastSeen = 0; // milliseconds since 1970
    bool push = false;
    bool current = false; // the device that made the request

    // Fails without a string "id".
    static Decoded<DeviceInfo> decode(const JSONValue &json);
    bool operator==(const DeviceInfo &) const = default;
};

size_t qHash(const DeviceInfo &device, size_t seed = 0);

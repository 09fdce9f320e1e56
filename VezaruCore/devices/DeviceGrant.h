#pragma once
#include "devices/DeviceInfo.h"

// The reply that grants a device its session. The session record reads the
// same members itself; this type carries them for callers that want it whole.
struct DeviceGrant
{
    VEZARU_JSON_KEYS(token, device, client, cosName, name, tz)
    QString token;
    DeviceInfo device;
    QString client;
    QString cosName; // the assistant's display name
    QString name; // the person's name
    QString tz; // the person's time-zone identifier

    // Fails without a string "token" or a readable "device".
    static Decoded<DeviceGrant> decode(const JSONValue &json);
};

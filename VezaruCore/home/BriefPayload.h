#pragma once
#include "home/BriefDay.h"

#include <optional>

// The morning brief. No store of this client reads it.
struct BriefPayload
{
    VEZARU_JSON_KEYS(absent, latest)
    bool absent = false;
    std::optional<BriefDay> latest;

    static Decoded<BriefPayload> decode(const JSONValue &json);
    bool operator==(const BriefPayload &) const = default;
};

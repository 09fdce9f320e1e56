#pragma once
#include "base/JSONValue.h"
#include "goals/HelperIdentity.h"

#include <optional>

// The created goal and the helper shown for it.
struct MeetStart
{
    QString goalId;
    QString title; // as the service worded it
    HelperIdentity helper;

    // From the reply of "goal-create": "goalId" and "title" non-empty JSON
    // strings and a "helper" with a name; none otherwise.
    static std::optional<MeetStart> from(const JSONValue &reply);
    bool operator==(const MeetStart &) const = default;
};

// The reply of "goal-helper" op "another".
struct MeetAnother
{
    HelperIdentity helper;
    bool exhausted = false; // no further helper to offer

    // "helper" with a name; "exhausted" only when a JSON boolean.
    static std::optional<MeetAnother> from(const JSONValue &reply);
    bool operator==(const MeetAnother &) const = default;
};

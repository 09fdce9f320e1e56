#pragma once
#include "goals/Plan.h"

// The "goals" dash resource: the person's goals, each with its plan.
struct GoalsPayload
{
    VEZARU_JSON_KEYS(absent, goals)
    bool absent = false;
    QList<Plan> goals;

    static Decoded<GoalsPayload> decode(const JSONValue &json);
    bool operator==(const GoalsPayload &) const = default;
};

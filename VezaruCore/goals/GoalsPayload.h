#pragma once
#include "goals/Plan.h"

// The "goals" dash resource: the person's goals, each with its plan.
struct GoalsPayload
{
    VEZARU_JSON_KEYS(absent, goals)
    bool absent = false;
    QList<Plan> goals;

    static Decoded<GoalsPayload> decode(const JSONValue &json);
    static Decoded<GoalsPayload> decode(const JSONView &json);
    template <typename J> static Decoded<GoalsPayload> read(const J &json);
    bool operator==(const GoalsPayload &) const = default;
    // The goal with this id; none when it is not listed.
    const Plan *plan(const QString &id) const;
};

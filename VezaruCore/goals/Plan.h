#pragma once
#include "goals/Goal.h"
#include "goals/GoalProgress.h"
#include "goals/GoalTask.h"

#include <optional>

// One goal with its plan of dated steps, as the "goals" resource lists it.
struct Plan
{
    VEZARU_JSON_KEYS(id, rev, goal, tasks, progress)
    QString id;
    qint64 rev = 0;
    Goal goal;
    QList<GoalTask> tasks;
    std::optional<GoalProgress> progress;

    bool isLive() const { return goal.state != u"archived"; }

    // Fails without a string "id".
    static Decoded<Plan> decode(const JSONValue &json);
    static Decoded<Plan> decode(const JSONView &json);
    template <typename J> static Decoded<Plan> read(const J &json);
    bool operator==(const Plan &) const = default;
};

size_t qHash(const Plan &plan, size_t seed = 0);

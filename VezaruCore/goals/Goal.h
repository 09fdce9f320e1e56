#pragma once
#include "goals/GoalClosed.h"

#include <optional>

// The goal of a plan. It has no identifier of its own and no required field;
// a plan without a readable goal gets the default one (state "active").
struct Goal
{
    VEZARU_JSON_KEYS(title, shortName, dueDate, note, state, kind, closed)
    QString title{};
    QString shortName{};
    QString dueDate{};
    QString note{};
    QString state = QStringLiteral("active"); // "archived" for closed or paused goals
    QString kind{};
    std::optional<GoalClosed> closed{};

    QString displayName() const;
    bool isDone() const;
    bool isPaused() const;

    static Decoded<Goal> decode(const JSONValue &json);
    static Decoded<Goal> decode(const JSONView &json);
    template <typename J> static Decoded<Goal> read(const J &json);
    bool operator==(const Goal &) const = default;
};

size_t qHash(const Goal &goal, size_t seed = 0);

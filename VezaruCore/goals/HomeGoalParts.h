#pragma once
#include "base/Lenient.h"

#include <optional>

// The goal's outcome as the service reports it.
struct GoalOutcomeView
{
    // The outcome the helper suggests.
    struct Suggestion
    {
        VEZARU_JSON_KEYS(state, at, why)
        QString state;
        QString at;
        QString why;

        static Decoded<Suggestion> decode(const JSONValue &json);
        bool operator==(const Suggestion &) const = default;
    };

    VEZARU_JSON_KEYS(text, kind, state, decidedAt, suggested)
    QString text{};
    QString kind{};
    QString state = QStringLiteral("open");
    QString decidedAt{};
    std::optional<Suggestion> suggested{};

    static Decoded<GoalOutcomeView> decode(const JSONValue &json);
    bool operator==(const GoalOutcomeView &) const = default;
};

// The goal's streak of good weeks.
struct GoalWeeks
{
    VEZARU_JSON_KEYS(run, best, record)
    qint64 run = 0;
    qint64 best = 0;
    bool record = false;

    static Decoded<GoalWeeks> decode(const JSONValue &json);
    bool operator==(const GoalWeeks &) const = default;
};

struct GoalMilestone
{
    VEZARU_JSON_KEYS(halfwaySince, lastStep)
    QString halfwaySince; // the day since which the goal is halfway
    bool lastStep = false; // only the last step is left

    static Decoded<GoalMilestone> decode(const JSONValue &json);
    bool operator==(const GoalMilestone &) const = default;
};

size_t qHash(const GoalOutcomeView::Suggestion &suggestion, size_t seed = 0);
size_t qHash(const GoalOutcomeView &outcome, size_t seed = 0);
size_t qHash(const GoalWeeks &weeks, size_t seed = 0);
size_t qHash(const GoalMilestone &milestone, size_t seed = 0);

#pragma once
#include "base/Lenient.h"

#include <optional>
#include <utility>

// How far a goal has come: counted in steps, or in money for amount goals.
struct GoalProgress
{
    // The plan's own step counts.
    struct Steps
    {
        VEZARU_JSON_KEYS(done, total)
        qint64 done = 0;
        qint64 total = 0;

        static Decoded<Steps> decode(const JSONValue &json);
        static Decoded<Steps> decode(const JSONView &json);
        template <typename J> static Decoded<Steps> read(const J &json);
        bool operator==(const Steps &) const = default;
    };
    // An amount goal's logged amount and target, in whole units of `currency`.
    struct Money
    {
        VEZARU_JSON_KEYS(logged, target, currency)
        qint64 logged = 0;
        qint64 target = 0;
        QString currency = QStringLiteral("USD");

        static Decoded<Money> decode(const JSONValue &json);
        static Decoded<Money> decode(const JSONView &json);
        template <typename J> static Decoded<Money> read(const J &json);
        bool operator==(const Money &) const = default;
    };
    // How many steps the plan grew by, and when.
    struct Grew
    {
        VEZARU_JSON_KEYS(by, at)
        qint64 by = 0;
        QString at;

        static Decoded<Grew> decode(const JSONValue &json);
        static Decoded<Grew> decode(const JSONView &json);
        template <typename J> static Decoded<Grew> read(const J &json);
        bool operator==(const Grew &) const = default;
    };

    VEZARU_JSON_KEYS(done, total, measure, state, segments, fraction, steps, money, grew)
    qint64 done = 0;
    qint64 total = 0;
    QString measure = QStringLiteral("steps"); // "steps" or "money"
    QString state = QStringLiteral("none"); // "none", "open", "met" or "missed"
    qint64 segments = 0;
    double fraction = 0;
    Steps steps;
    std::optional<Money> money;
    std::optional<Grew> grew;

    // A step progress from two counts.
    static GoalProgress fromCounts(qint64 done, qint64 total);
    // A progress from its parts; `segments` equals `total`.
    static GoalProgress make(const QString &measure, const QString &state, qint64 total, qint64 done, double fraction,
                             Steps steps, std::optional<Money> money, std::optional<Grew> grew);
    // This progress moved to new plan counts; an open step progress keeps one
    // segment more than the plan has steps (the answer still to come).
    GoalProgress adjusted(qint64 done, qint64 total) const;
    // (done, total) to draw: the plan's steps for money goals, else done of segments.
    std::pair<qint64, qint64> stepCounts() const;

    static Decoded<GoalProgress> decode(const JSONValue &json);
    static Decoded<GoalProgress> decode(const JSONView &json);
    template <typename J> static Decoded<GoalProgress> read(const J &json);
    bool operator==(const GoalProgress &) const = default;
};

size_t qHash(const GoalProgress::Steps &steps, size_t seed = 0);
size_t qHash(const GoalProgress::Money &money, size_t seed = 0);
size_t qHash(const GoalProgress::Grew &grew, size_t seed = 0);
size_t qHash(const GoalProgress &progress, size_t seed = 0);

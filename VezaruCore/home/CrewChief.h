#pragma once
#include "base/Lenient.h"
#include "home/CrewItem.h"

#include <optional>

// How the Zurur iv Adoze card presents itself.
enum class CrewMode { card, waiting, clear };

namespace CrewModes {
QString rawValue(CrewMode mode);
// Exact match of "card", "waiting" or "clear"; none otherwise.
std::optional<CrewMode> fromRaw(const QString &raw);
} // namespace CrewModes

inline size_t qHash(CrewMode mode, size_t seed = 0)
{
    return qHash(CrewModes::rawValue(mode), seed);
}

// The next step to show when nothing needs the person.
struct CrewNextUp
{
    VEZARU_JSON_KEYS(goalId, taskId, title, day)
    QString goalId;
    QString taskId;
    QString title;
    QString day;

    static Decoded<CrewNextUp> decode(const JSONValue &json);
    bool operator==(const CrewNextUp &) const = default;
};

// Present right after the person's goals first got helpers.
struct CrewFirstLaunch
{
    VEZARU_JSON_KEYS(count)
    qint64 count = 0;

    static Decoded<CrewFirstLaunch> decode(const JSONValue &json);
    bool operator==(const CrewFirstLaunch &) const = default;
};

// A draft that expired while the person was away.
struct CrewExpired
{
    VEZARU_JSON_KEYS(pid, summary)
    QString pid;
    QString summary;

    static Decoded<CrewExpired> decode(const JSONValue &json);
    bool operator==(const CrewExpired &) const = default;
};

// What happened while the person was away.
struct CrewAway
{
    VEZARU_JSON_KEYS(expired, settled)
    QList<CrewExpired> expired;
    qint64 settled = 0;

    static Decoded<CrewAway> decode(const JSONValue &json);
    bool operator==(const CrewAway &) const = default;
};

// Last week's record.
struct CrewLastWeek
{
    VEZARU_JSON_KEYS(steps, goals, good, bestSince)
    qint64 steps = 0; // steps done
    qint64 goals = 0; // goals they were done on
    bool good = false;
    QString bestSince; // since when this is the best week

    static Decoded<CrewLastWeek> decode(const JSONValue &json);
    bool operator==(const CrewLastWeek &) const = default;
};

// The state of the Zurur iv Adoze card with the items that need the person.
struct CrewChief
{
    VEZARU_JSON_KEYS(count, approvals, mode, items, nextUp, firstLaunch, away, lastWeek)
    qint64 count = 0;
    qint64 approvals = 0;
    CrewMode mode = CrewMode::card;
    QList<CrewItem> items; // unreadable items are left out
    std::optional<CrewNextUp> nextUp;
    std::optional<CrewFirstLaunch> firstLaunch;
    std::optional<CrewAway> away;
    std::optional<CrewLastWeek> lastWeek;

    static Decoded<CrewChief> decode(const JSONValue &json);
    bool operator==(const CrewChief &) const = default;
};

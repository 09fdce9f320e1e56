#pragma once
#include "base/Lenient.h"
#include "home/HomeItem.h"

#include <optional>

// How the Zurur iv Adoze card presents itself.
enum class HomeMode { card, waiting, clear };

namespace HomeModes {
QString rawValue(HomeMode mode);
// Exact match of "card", "waiting" or "clear"; none otherwise.
std::optional<HomeMode> fromRaw(const QString &raw);
} // namespace HomeModes

inline size_t qHash(HomeMode mode, size_t seed = 0)
{
    return qHash(HomeModes::rawValue(mode), seed);
}

// The next step to show when nothing needs the person.
struct HomeNextUp
{
    VEZARU_JSON_KEYS(goalId, taskId, title, day)
    QString goalId;
    QString taskId;
    QString title;
    QString day;

    static Decoded<HomeNextUp> decode(const JSONValue &json);
    bool operator==(const HomeNextUp &) const = default;
};

// Present right after the person's goals first got helpers.
struct HomeFirstLaunch
{
    VEZARU_JSON_KEYS(count)
    qint64 count = 0;

    static Decoded<HomeFirstLaunch> decode(const JSONValue &json);
    bool operator==(const HomeFirstLaunch &) const = default;
};

// A draft that expired while the person was away.
struct HomeExpired
{
    VEZARU_JSON_KEYS(pid, summary)
    QString pid;
    QString summary;

    static Decoded<HomeExpired> decode(const JSONValue &json);
    bool operator==(const HomeExpired &) const = default;
};

// What happened while the person was away.
struct HomeAway
{
    VEZARU_JSON_KEYS(expired, settled)
    QList<HomeExpired> expired;
    qint64 settled = 0;

    static Decoded<HomeAway> decode(const JSONValue &json);
    bool operator==(const HomeAway &) const = default;
};

// Last week's record.
struct HomeLastWeek
{
    VEZARU_JSON_KEYS(steps, goals, good, bestSince)
    qint64 steps = 0; // steps done
    qint64 goals = 0; // goals they were done on
    bool good = false;
    QString bestSince; // since when this is the best week

    static Decoded<HomeLastWeek> decode(const JSONValue &json);
    bool operator==(const HomeLastWeek &) const = default;
};

// The state of the Zurur iv Adoze card with the items that need the person.
struct HomeChief
{
    VEZARU_JSON_KEYS(count, approvals, mode, items, nextUp, firstLaunch, away, lastWeek)
    qint64 count = 0;
    qint64 approvals = 0;
    HomeMode mode = HomeMode::card;
    QList<HomeItem> items; // unreadable items are left out
    std::optional<HomeNextUp> nextUp;
    std::optional<HomeFirstLaunch> firstLaunch;
    std::optional<HomeAway> away;
    std::optional<HomeLastWeek> lastWeek;

    static Decoded<HomeChief> decode(const JSONValue &json);
    bool operator==(const HomeChief &) const = default;
};

#pragma once
#include "goals/HomeGoal.h"
#include "home/HomeChief.h"

// The names on the home page.
struct HomeOwner
{
    VEZARU_JSON_KEYS(first, cos)
    QString first; // the person's first name
    QString cos; // the name given to the assistant; may be empty

    static Decoded<HomeOwner> decode(const JSONValue &json);
    bool operator==(const HomeOwner &) const = default;
};

struct HomeCounts
{
    VEZARU_JSON_KEYS(active, done, paused, max)
    qint64 active = 0;
    qint64 done = 0;
    qint64 paused = 0;
    qint64 max = 12; // the most open goals a person may have

    static Decoded<HomeCounts> decode(const JSONValue &json);
    bool operator==(const HomeCounts &) const = default;
};

struct HomeViewer
{
    VEZARU_JSON_KEYS(facesOn)
    bool facesOn = true;

    static Decoded<HomeViewer> decode(const JSONValue &json);
    bool operator==(const HomeViewer &) const = default;
};

// The home ("crew") dash resource: everything the home page shows at once.
// Read leniently: only a value that is not an object fails.
struct HomePayload
{
    VEZARU_JSON_KEYS(today, tz, owner, chief, goals, closed, counts, viewer)
    QString today; // the person's day, "yyyy-MM-dd"
    QString tz; // the person's zone id
    HomeOwner owner;
    HomeChief chief;
    QList<HomeGoal> goals;
    QList<ClosedGoal> closed;
    HomeCounts counts;
    HomeViewer viewer;

    // The open goal with this id, or null.
    const HomeGoal *goal(const QString &id) const;

    static Decoded<HomePayload> decode(const JSONValue &json);
    static Decoded<HomePayload> fromJson(const QByteArray &bytes);
    bool operator==(const HomePayload &) const = default;
};

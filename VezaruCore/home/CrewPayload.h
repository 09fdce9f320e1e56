#pragma once
#include "goals/CrewGoal.h"
#include "home/CrewChief.h"

// The names on the home page.
struct CrewOwner
{
    VEZARU_JSON_KEYS(first, cos)
    QString first; // the person's first name
    QString cos; // the name given to the assistant; may be empty

    static Decoded<CrewOwner> decode(const JSONValue &json);
    bool operator==(const CrewOwner &) const = default;
};

struct CrewCounts
{
    VEZARU_JSON_KEYS(active, done, paused, max)
    qint64 active = 0;
    qint64 done = 0;
    qint64 paused = 0;
    qint64 max = 12; // the most open goals a person may have

    static Decoded<CrewCounts> decode(const JSONValue &json);
    bool operator==(const CrewCounts &) const = default;
};

struct CrewViewer
{
    VEZARU_JSON_KEYS(facesOn)
    bool facesOn = true;

    static Decoded<CrewViewer> decode(const JSONValue &json);
    bool operator==(const CrewViewer &) const = default;
};

// The home ("crew") dash resource: everything the home page shows at once.
// Read leniently: only a value that is not an object fails.
struct CrewPayload
{
    VEZARU_JSON_KEYS(today, tz, owner, chief, goals, closed, counts, viewer)
    QString today; // the person's day, "yyyy-MM-dd"
    QString tz; // the person's zone id
    CrewOwner owner;
    CrewChief chief;
    QList<CrewGoal> goals;
    QList<ClosedGoal> closed;
    CrewCounts counts;
    CrewViewer viewer;

    // The open goal with this id, or null.
    const CrewGoal *goal(const QString &id) const;

    static Decoded<CrewPayload> decode(const JSONValue &json);
    static Decoded<CrewPayload> fromJson(const QByteArray &bytes);
    bool operator==(const CrewPayload &) const = default;
};

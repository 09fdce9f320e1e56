#pragma once
#include "base/Lenient.h"

#include <QStringList>

// The "role" dash resource: the one job the person has given the assistant.
struct RolePayload
{
    VEZARU_JSON_KEYS(absent, id, label, job, mustNot, brief, proactivity)
    bool absent = false;
    QString id;
    QString label; // the job's name
    QString job;
    QStringList mustNot; // what the assistant stays out of
    QString brief; // the morning message: "focus" or "full"
    QString proactivity;

    bool isSet() const { return !absent && !label.isEmpty() && !job.isEmpty(); }
    QString briefLine() const;
    // The opening of the person's request, put in the composer for them to finish.
    QString oneJobRequest() const;

    static Decoded<RolePayload> decode(const JSONValue &json);
    bool operator==(const RolePayload &) const = default;
};

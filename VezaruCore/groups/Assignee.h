#pragma once
#include "base/Lenient.h"

// The person a goal step is handed to.
struct Assignee
{
    VEZARU_JSON_KEYS(name, email)
    QString name;
    QString email;

    static Decoded<Assignee> decode(const JSONValue &json);
    bool operator==(const Assignee &) const = default;
};

size_t qHash(const Assignee &assignee, size_t seed = 0);

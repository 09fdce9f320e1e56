#pragma once
#include "base/Lenient.h"

// One day's brief. Read strictly: both texts must be JSON strings.
struct BriefDay
{
    VEZARU_JSON_KEYS_AS(CodingKeys, date, text)
    QString date;
    QString text;

    static Decoded<BriefDay> decode(const JSONValue &json);
    bool operator==(const BriefDay &) const = default;
};

size_t qHash(const BriefDay &day, size_t seed = 0);

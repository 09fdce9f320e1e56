#pragma once
#include "base/Lenient.h"

// How a goal was closed; `why` is "done" or "paused" for the cases the
// client tells apart.
struct GoalClosed
{
    VEZARU_JSON_KEYS(why, at, until, engraving)
    QString why;
    QString at;
    QString until;
    QString engraving; // the line on the goal's plaque

    static Decoded<GoalClosed> decode(const JSONValue &json);
    bool operator==(const GoalClosed &) const = default;
};

size_t qHash(const GoalClosed &closed, size_t seed = 0);

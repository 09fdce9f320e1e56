#pragma once
#include "base/Lenient.h"

// The assistant's reply while it is being written.
struct ThreadPartial
{
    VEZARU_JSON_KEYS(text, started, tool)
    QString text;
    QString started;
    bool tool = false;

    // Fails without a string "text".
    static Decoded<ThreadPartial> decode(const JSONValue &json);
    static Decoded<ThreadPartial> decode(const JSONView &json);
    template <typename J> static Decoded<ThreadPartial> read(const J &json);
    bool operator==(const ThreadPartial &) const = default;
};

#pragma once
#include "conversation/ThreadPartial.h"
#include "conversation/ThreadRow.h"
#include "conversation/ThreadTurn.h"

#include <optional>

// A conversation with the assistant: the main thread or one goal's thread.
struct ThreadPayload
{
    VEZARU_JSON_KEYS(absent, items, truncated, total, attach, partial, turn)
    bool absent = false;
    QList<ThreadRow> items;
    bool truncated = false; // older rows were left out
    std::optional<qint64> total;
    bool attach = false;
    std::optional<ThreadPartial> partial; // never blank
    std::optional<ThreadTurn> turn; // present only while a turn runs

    // Seconds until the conversation is asked again.
    static double pollDelay(bool running, bool partial, bool waiting);

    static Decoded<ThreadPayload> decode(const JSONValue &json);
    static Decoded<ThreadPayload> decode(const JSONView &json);
    template <typename J> static Decoded<ThreadPayload> read(const J &json);
    bool operator==(const ThreadPayload &) const = default;
};

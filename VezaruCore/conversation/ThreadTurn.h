#pragma once
#include "base/Lenient.h"

#include <optional>

// The turn the assistant is working on. Only a running turn reads at all.
struct ThreadTurn
{
    VEZARU_JSON_KEYS(running, started, queued)
    QString started;
    qint64 queued = 0; // the person's messages waiting behind this turn

    // Sent as an ordinary message to stop the running turn.
    static inline const QString stopWord = QStringLiteral("stop");

    std::optional<QString> queuedNote() const;

    // Fails unless "running" is JSON true.
    static Decoded<ThreadTurn> decode(const JSONValue &json);
    static Decoded<ThreadTurn> decode(const JSONView &json);
    template <typename J> static Decoded<ThreadTurn> read(const J &json);
    bool operator==(const ThreadTurn &) const = default;
};

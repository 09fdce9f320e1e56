#pragma once
#include "conversation/ThreadAttachment.h"

#include <QStringList>

#include <optional>

// One row of a conversation thread, oldest first in its payload.
struct ThreadRow
{
    VEZARU_JSON_KEYS(ts, dir, src, text, who, kind, pid, rid, choices, att, cid)
    QString ts; // the row's instant
    QString dir; // "in" from the person, "out" towards them
    QString src; // "helper" for a goal helper's replies
    QString text;
    QString who;
    QString kind; // e.g. "first-note", "goal-start"
    QString pid; // a draft the row concerns
    QString rid;
    QStringList choices; // quick answers offered under the row
    QList<ThreadAttachment> attachments; // travels as "att"
    QString cid; // the client's own message id, echoed back

    // "Sent: a, b" for the person's rows, "Attached: a, b" otherwise; none without files.
    std::optional<QString> attachmentLine() const;
    // The text, then the attachment line on its own line.
    QString displayText() const;

    static Decoded<ThreadRow> decode(const JSONValue &json);
    static Decoded<ThreadRow> decode(const JSONView &json);
    template <typename J> static Decoded<ThreadRow> read(const J &json);
    bool operator==(const ThreadRow &) const = default;
};

size_t qHash(const ThreadRow &row, size_t seed = 0);

#pragma once
#include "base/JSONValue.h"
#include "base/Lenient.h"
#include "decisions/ApprovalDisplay.h"

#include <optional>

// One draft the assistant prepared that waits for the person's decision.
struct Approval
{
    VEZARU_JSON_KEYS(id, type, status, created, summary, args, kind, failed, from, goal, display)
    QString id;
    QString type; // the assistant tool that runs the draft, e.g. "gmail_send"
    QString status; // "failed" when the service could not carry it out
    QString created;
    QString summary;
    JSONValue::Object args;
    QString kind; // "reply" marks a reply
    bool failed = false;
    QString from;
    QString goal;
    std::optional<ApprovalDisplay> display;

    bool isFailed() const;
    std::optional<JSONValue> arg(const QString &key) const;
    // The text of a scalar argument; none when missing, not a scalar, or blank.
    std::optional<QString> argText(const QString &key) const;

    // Fails without a string "id".
    static Decoded<Approval> decode(const JSONValue &json);
    static Decoded<Approval> decode(const JSONView &json);
    template <typename J> static Decoded<Approval> read(const J &json);
    bool operator==(const Approval &) const = default;
};

size_t qHash(const Approval &approval, size_t seed = 0);

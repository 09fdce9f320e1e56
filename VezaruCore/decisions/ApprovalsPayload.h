#pragma once
#include "decisions/Approval.h"

#include <optional>

// The "approvals" dash resource: drafts waiting for a decision, failed ones
// included.
struct ApprovalsPayload
{
    VEZARU_JSON_KEYS(absent, items, count)
    bool absent = false;
    QList<Approval> items;
    qint64 count = 0; // the service's count, or the number of items not failed

    // Without a count, stores the number of items that are not failed.
    static ApprovalsPayload make(bool absent, QList<Approval> items, std::optional<qint64> count = std::nullopt);
    static qint64 unfailedCount(const QList<Approval> &items);
    // The listed draft with this id; none when it is not listed.
    const Approval *item(const QString &id) const;

    static Decoded<ApprovalsPayload> decode(const JSONValue &json);
    static Decoded<ApprovalsPayload> decode(const JSONView &json);
    template <typename J> static Decoded<ApprovalsPayload> read(const J &json);
    bool operator==(const ApprovalsPayload &) const = default;
};

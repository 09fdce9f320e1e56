#pragma once
#include "decisions/DecisionAction.h"

#include <QHash>
#include <QString>

#include <optional>

// One word for where a draft's decision stands, for screens that draw a draft
// from a single value.
struct DecisionPhase
{
    enum Kind { Waiting, OnTheWire, Sending, Done, Failed, Already };
    Kind kind = Waiting;
    DecisionAction action = DecisionAction::Approve; // Waiting only

    static DecisionPhase waiting(DecisionAction action) { return {Waiting, action}; }
    static DecisionPhase of(Kind kind) { return {kind, DecisionAction::Approve}; }
    bool operator==(const DecisionPhase &other) const
    {
        return kind == other.kind && (kind != Waiting || action == other.action);
    }
};

// The event a change of phase stands for; a greater value is a stronger one.
enum class DecisionFeedback { Started = 1, Undone = 2, AlreadyHandled = 3, Confirmed = 4, Failed = 5 };

namespace DecisionFeedbacks {
std::optional<DecisionFeedback> fromRaw(int raw);
// Feedback for one draft whose phase went from `before` to `after` (none: no phase).
std::optional<DecisionFeedback> between(const std::optional<DecisionPhase> &before,
                                        const std::optional<DecisionPhase> &after);
// The strongest feedback over a whole change of the phases map.
std::optional<DecisionFeedback> strongest(const QHash<QString, DecisionPhase> &before,
                                          const QHash<QString, DecisionPhase> &after);
} // namespace DecisionFeedbacks

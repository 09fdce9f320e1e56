/*
 * Folds the coordinator's outcomes, held decisions and in-flight ids into one phase per draft, and
 * works out which event a change between two such maps stands for. strongest compares the maps id
 * by id through between and keeps the highest feedback. A draft found in none of the three sources
 * has no entry, and between treats that absence as a state of its own.
 */
#include "decisions/DecisionPhase.h"
#include "decisions/UndoCoordinator.h"

QHash<QString, DecisionPhase> UndoCoordinator::phases() const
{
    // Inserting replaces an existing entry, so the three passes must run from weakest to
    // strongest. A draft with a Failed outcome that is pending again shows as Waiting, and as
    // OnTheWire once it is in flight.
    QHash<QString, DecisionPhase> phases;
    for (auto it = m_outcomes.cbegin(); it != m_outcomes.cend(); ++it) {
        switch (it->kind) {
        case Outcome::Sending:
            phases.insert(it.key(), DecisionPhase::of(DecisionPhase::Sending));
            break;
        case Outcome::Done:
            phases.insert(it.key(), DecisionPhase::of(DecisionPhase::Done));
            break;
        case Outcome::Failed:
            phases.insert(it.key(), DecisionPhase::of(DecisionPhase::Failed));
            break;
        case Outcome::Already:
            phases.insert(it.key(), DecisionPhase::of(DecisionPhase::Already));
            break;
        }
    }
    // A waiting decision outranks an old outcome, and the wire outranks both.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        phases.insert(it.key(), DecisionPhase::waiting(it->action));
    for (const QString &id : m_inFlight)
        phases.insert(id, DecisionPhase::of(DecisionPhase::OnTheWire));
    return phases;
}

namespace DecisionFeedbacks {

std::optional<DecisionFeedback> fromRaw(int raw)
{
    // The cast checks nothing, so these bounds must follow the lowest and highest values of
    // DecisionFeedback.
    if (raw < 1 || raw > 5)
        return std::nullopt;
    return static_cast<DecisionFeedback>(raw);
}

std::optional<DecisionFeedback> between(const std::optional<DecisionPhase> &before,
                                        const std::optional<DecisionPhase> &after)
{
    const bool wasWaiting = before && before->kind == DecisionPhase::Waiting;
    // Losing the phase means an undo only if the decision was still waiting; an old outcome that
    // is dropped gives no feedback.
    if (!after)
        return wasWaiting ? std::optional(DecisionFeedback::Undone) : std::nullopt;
    const bool same = before && before->kind == after->kind;
    switch (after->kind) {
    case DecisionPhase::Waiting:
        // Only the kind counts here, so switching from a waiting approve to a waiting cancel gives
        // no second Started.
        return wasWaiting ? std::nullopt : std::optional(DecisionFeedback::Started);
    case DecisionPhase::OnTheWire:
    case DecisionPhase::Sending:
        return std::nullopt;
    case DecisionPhase::Done:
        return same ? std::nullopt : std::optional(DecisionFeedback::Confirmed);
    case DecisionPhase::Failed:
        return same ? std::nullopt : std::optional(DecisionFeedback::Failed);
    case DecisionPhase::Already:
        return same ? std::nullopt : std::optional(DecisionFeedback::AlreadyHandled);
    }
    return std::nullopt;
}

std::optional<DecisionFeedback> strongest(const QHash<QString, DecisionPhase> &before,
                                          const QHash<QString, DecisionPhase> &after)
{
    std::optional<DecisionFeedback> best;
    const auto consider = [&](const QString &id) {
        const auto old = before.constFind(id);
        const auto now = after.constFind(id);
        const auto feedback = between(old == before.cend() ? std::nullopt : std::optional(*old),
                                      now == after.cend() ? std::nullopt : std::optional(*now));
        // Compares the numeric enum values: one draft Undone (2) and another Failed (5) give
        // Failed.
        if (feedback && (!best || *feedback > *best))
            best = feedback;
    };
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        consider(it.key());
    // Ids in both maps were handled above, so this pass adds only drafts that had no phase before.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            consider(it.key());
    return best;
}

} // namespace DecisionFeedbacks

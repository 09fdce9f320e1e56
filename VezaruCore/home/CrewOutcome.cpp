/*
 * Sorts how a load ended into payload, not found or failure; only a rejection with reason http404
 * counts as not found.
 */
#include "home/CrewOutcome.h"

namespace CrewOutcomes {

CrewOutcome from(const APIError &error)
{
    if (error.kind() == APIError::Kind::Rejected && error.reason() == u"http404")
        return CrewOutcome::notFound;
    return CrewOutcome::failure;
}

std::optional<CrewOutcome> afterRefresh(bool holdsPayload, const std::optional<APIError> &lastError)
{
    if (!lastError)
        return holdsPayload ? std::optional<CrewOutcome>(CrewOutcome::payload) : std::nullopt;
    if (from(*lastError) == CrewOutcome::notFound)
        return CrewOutcome::notFound;
    // Other errors give no outcome, even while a payload is held.
    return std::nullopt;
}

} // namespace CrewOutcomes

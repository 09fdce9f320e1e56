/*
 * Reduces service errors and store state to the few outcomes the layout acts on, with afterRefresh
 * relying on from to recognise a missing home.
 */
#include "home/HomeOutcome.h"

namespace HomeOutcomes {

HomeOutcome from(const APIError &error)
{
    if (error.kind() == APIError::Kind::Rejected && error.reason() == u"http404")
        return HomeOutcome::notFound;
    return HomeOutcome::failure;
}

std::optional<HomeOutcome> afterRefresh(bool holdsPayload, const std::optional<APIError> &lastError)
{
    if (!lastError)
        return holdsPayload ? std::optional<HomeOutcome>(HomeOutcome::payload) : std::nullopt;
    if (from(*lastError) == HomeOutcome::notFound)
        return HomeOutcome::notFound;
    // Another error settles nothing, even when a payload is still held from before.
    return std::nullopt;
}

} // namespace HomeOutcomes

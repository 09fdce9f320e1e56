#pragma once
#include "net/APIError.h"

#include <optional>

// What one home read came to, as far as the home layout is concerned.
enum class HomeOutcome {
    payload, // the read returned a payload
    notFound, // the service has no home for this person
    failure, // any other failure; says nothing about availability
};

namespace HomeOutcomes {
// notFound only for a rejection whose reason is exactly "http404".
HomeOutcome from(const APIError &error);
// What a refresh of the home store came to: a payload held without an error
// is payload, a last error of "http404" notFound; anything else says nothing.
std::optional<HomeOutcome> afterRefresh(bool holdsPayload, const std::optional<APIError> &lastError);
} // namespace HomeOutcomes
